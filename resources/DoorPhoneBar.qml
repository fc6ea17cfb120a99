import QtQuick 2.15
import Glent 1.0
import "GlentControls"

// The bar of a door-phone call: the entrance camera's picture (when the door phone has one), the
// call state, and the buttons of the call: answer while it rings, hang up, open the door while
// connected (when the door phone has an unlock command), microphone off/on. The door phone's bar
// keeper sets the properties and wires the signals; sipState(int) follows the call (0 idle,
// 1 ringing, 3 connected). A call that ends while connected folds the bar away.
CenterExpandBar {
    id: bar
    objectName: "DoorPhoneBar"

    property bool hasDtfm: false
    property string url: ""
    property string codec: ""
    property var phone: null
    property int callState: -1
    property bool microphoneMuted: false

    // Inputs from the door phone.
    signal sipState(int state)
    signal muted(bool bMute)
    // The buttons.
    signal answer()
    signal hangUp()
    signal pass()
    signal mute()

    caption: Langpack.barDoorPhoneTitle

    onSipState: {
        var was = callState;
        callState = state;
        if (was === 3 && state === 0 && bar.state === "expanded")
            close();
    }
    onMuted: microphoneMuted = bMute

    onVisibleChanged: {
        if (visible && url.length > 0)
            viewer.play(url, codec);
        else
            viewer.stop();
    }

    readonly property string stateText: callState === 1 ? Langpack.barDoorPhoneStateRinging
                                      : callState === 3 ? Langpack.barDoorPhoneStateConnected
                                      : Langpack.barDoorPhoneStateIdle

    Column {
        anchors.fill: parent
        anchors.margins: uiSettings.nd
        spacing: uiSettings.nd

        Text {
            objectName: "doorPhoneName"
            width: parent.width
            text: bar.phone ? bar.phone.name : ""
            color: Skin.centerExpandBarText
            font.pixelSize: uiSettings.btb
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }

        Item {
            width: parent.width
            height: parent.height - y - buttons.height - stateLine.height - 2 * parent.spacing

            Rectangle {
                anchors.fill: parent
                color: "black"
                visible: bar.url.length > 0
            }

            CameraViewer {
                id: viewer
                objectName: "doorPhoneViewer"
                anchors.fill: parent
                visible: bar.url.length > 0
            }

            Text {
                anchors.centerIn: parent
                text: bar.url.length > 0 ? viewer.status : ""
                visible: text.length > 0
                color: Skin.centerExpandBarText
                font.pixelSize: uiSettings.btm
            }

            // Ringing: a pulsing ring around the picture.
            Rectangle {
                objectName: "ringingFrame"
                anchors.fill: parent
                color: "transparent"
                border.color: Skin.centerExpandBarText
                border.width: uiSettings.nd / 2
                visible: bar.callState === 1
                SequentialAnimation on opacity {
                    running: bar.callState === 1 && bar.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.2; duration: 400 }
                    NumberAnimation { from: 0.2; to: 1; duration: 400 }
                }
            }
        }

        Text {
            id: stateLine
            objectName: "doorPhoneState"
            width: parent.width
            text: bar.stateText + ((bar.callState === 1 && bar.phone && bar.phone.caller.length > 0)
                                   ? " \u2014 " + bar.phone.caller : "")
            color: Skin.centerExpandBarText
            font.pixelSize: uiSettings.btm
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }

        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: uiSettings.nd
            height: uiSettings.b / 2

            Button {
                objectName: "answerButton"
                text: Langpack.barDoorPhoneAnswer
                visible: bar.callState === 1
                onClicked: bar.answer()
            }
            Button {
                objectName: "openDoorButton"
                text: Langpack.barDoorPhoneOpenDoor
                visible: bar.callState === 3 && bar.hasDtfm
                onClicked: bar.pass()
            }
            Button {
                objectName: "muteButton"
                text: bar.microphoneMuted ? Langpack.barDoorPhoneUnmute : Langpack.barDoorPhoneMute
                visible: bar.callState === 3
                highlighted: bar.microphoneMuted
                onClicked: bar.mute()
            }
            Button {
                objectName: "hangUpButton"
                text: Langpack.barDoorPhoneHangUp
                visible: bar.callState === 1 || bar.callState === 3
                onClicked: bar.hangUp()
            }
        }
    }
}
