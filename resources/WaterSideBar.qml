import QtQuick 2.15

// Side bar of the water group: its controls go inside.
SideExpandBar {
    objectName: "WaterSideBar"
    nGroup: 7
}
