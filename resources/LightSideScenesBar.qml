import QtQuick 2.15

// Side bar of the lighting group: its controls go inside.
SideExpandBar {
    objectName: "LightSideScenesBar"
    nGroup: 4
}
