import QtQuick 2.15

// Side bar of the blinds, curtains and shutters group: its controls go inside.
SideExpandBar {
    objectName: "MechanicsSideBar"
    nGroup: 5
}
