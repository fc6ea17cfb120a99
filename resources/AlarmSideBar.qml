import QtQuick 2.15
import "GlentControls"

// Side bar of the alarm group: the building's state (armed, disarmed, partly armed) and the arm
// and disarm buttons, each of which asks for the PIN first. The native binding answers with
// updateButtons(guarded, unguarded).
SideExpandBar {
    id: alarmBar
    objectName: "AlarmSideBar"
    nGroup: 1

    property bool hasIntruderSensors: false
    property bool guarded: false
    property bool unguarded: false

    signal guard()
    signal unguard()
    signal updateButtons(bool guarded, bool unguarded)

    onUpdateButtons: {
        alarmBar.guarded = guarded;
        alarmBar.unguarded = unguarded;
    }

    // The building's state shows as the lit button: armed, disarmed, or neither (partly armed).
    Column {
        anchors.top: parent.top
        anchors.topMargin: uiSettings.nb
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(0, parent.width - 2 * uiSettings.nb)
        spacing: uiSettings.nb
        visible: alarmBar.hasIntruderSensors

        Repeater {
            model: [{ "name": "armButton", "icon": "Alarm/Arm.svg", "arm": true },
                    { "name": "disarmButton", "icon": "Alarm/Disarm.svg", "arm": false }]
            Button {
                objectName: modelData.name
                width: parent.width
                height: Math.min(width, uiSettings.b * 0.5)
                highlighted: modelData.arm ? alarmBar.guarded : alarmBar.unguarded
                onClicked: modelData.arm ? alarmBar.guard() : alarmBar.unguard()

                Image {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height) * 0.7
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "image://glent/" + modelData.icon
                    opacity: parent.highlighted ? 1.0 : 0.6
                }
            }
        }
    }
}
