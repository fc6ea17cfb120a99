import QtQuick 2.15

// Side bar of the cameras, door panels and scenarios group: its controls go inside.
SideExpandBar {
    objectName: "HandlingSideBar"
    nGroup: 3
}
