import QtQuick 2.15
import Glent 1.0

// The status bar along the bottom edge: the current location's status buttons on the left, its
// system buttons on the right (left of the logo). While developer mode is on, a button left of the
// system row switches it off.
Item {
    id: bar
    objectName: "StatusBar"

    // Lists of StatusControl objects, set by the root view for the location shown.
    property var statusControls: []
    property var systemControls: []
    // Room kept free on the right for the logo.
    property real rightReserve: 0

    height: uiSettings.ul
    opacity: Global.ctrlsOpacity

    Row {
        id: statusRow
        objectName: "statusRow"
        anchors.left: parent.left
        anchors.leftMargin: uiSettings.nb
        anchors.bottom: parent.bottom
        spacing: uiSettings.nb / 2
        Repeater {
            model: bar.statusControls
            StatusButton { objectName: "statusButton"; control: modelData }
        }
    }

    Row {
        id: systemRow
        objectName: "systemRow"
        anchors.right: parent.right
        anchors.rightMargin: bar.rightReserve + uiSettings.nb
        anchors.bottom: parent.bottom
        spacing: uiSettings.nb / 2
        layoutDirection: Qt.LeftToRight

        StatusButton {
            objectName: "devModeButton"
            visible: Global.devMode
            logo: "image://glent/Status/StatusBarIco01.svg"
            onTapped: Global.devMode = false
        }
        Repeater {
            model: bar.systemControls
            StatusButton { objectName: "statusButton"; control: modelData }
        }
    }
}
