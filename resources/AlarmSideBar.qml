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

    Column {
        anchors.top: parent.top
        anchors.topMargin: uiSettings.nd
        anchors.horizontalCenter: parent.horizontalCenter
        width: uiSettings.spw - 2 * uiSettings.nb
        spacing: uiSettings.nd
        visible: alarmBar.hasIntruderSensors

        Text {
            objectName: "alarmState"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: alarmBar.guarded ? Skin.subgineryAlarmColor : Skin.cm
            font.pixelSize: uiSettings.btm
            text: alarmBar.guarded ? Langpack.barAlarmLabelArmed
                : alarmBar.unguarded ? Langpack.barAlarmLabelDisarmed
                : Langpack.barAlarmLabelPartly
        }

        Button {
            objectName: "armButton"
            width: parent.width
            text: Langpack.barAlarmButtonArm
            highlighted: alarmBar.guarded
            onClicked: alarmBar.guard()
        }

        Button {
            objectName: "disarmButton"
            width: parent.width
            text: Langpack.barAlarmButtonDisarm
            highlighted: alarmBar.unguarded
            onClicked: alarmBar.unguard()
        }
    }
}
