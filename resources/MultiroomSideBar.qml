import QtQuick 2.15

// Side bar of the multiroom group: its controls go inside.
SideExpandBar {
    objectName: "MultiroomSideBar"
    nGroup: 6
}
