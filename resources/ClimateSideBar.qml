import QtQuick 2.15

// Side bar of the climate group: its controls go inside.
SideExpandBar {
    objectName: "ClimateSideBar"
    nGroup: 2
}
