import QtQuick 2.15
import "GlentControls"

// The PIN pad of the alarm group and the intrusion sensors. The entered digits are shown masked;
// the fourth digit sends the code (checkPwd), a fifth starts a new code. Native code answers a
// wrong code with correctPwd = false (and waitSeconds while further codes are refused), and a code
// whose command could not be sent with linkDown = true. Opening clears the code.
CenterExpandBar {
    id: pad
    objectName: "PinpadBar"

    property string pwd: ""
    property bool correctPwd: true
    property bool linkDown: false
    property int waitSeconds: 0
    readonly property bool showError: !correctPwd || linkDown

    signal checkPwd(string pass)

    caption: Langpack.barPinpadTitle
    wsWidth: Math.min(width - uiSettings.fl - uiSettings.fr, uiSettings.aw * 0.6)
    wsHeight: Math.min(height - uiSettings.ft - uiSettings.fb, uiSettings.ah)
    sideStopColor: Skin.subgineryAlarmColor

    function reset() {
        pwd = "";
        correctPwd = true;
        linkDown = false;
    }

    function pushDigit(d) {
        if (pwd.length >= 4)
            reset();
        else if (showError) {
            correctPwd = true;
            linkDown = false;
        }
        pwd += d;
        if (pwd.length === 4)
            checkPwd(pwd);
    }

    onStateChanged: if (state === "expanded") reset()

    Column {
        anchors.fill: parent
        anchors.margins: uiSettings.nd
        spacing: uiSettings.nd

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: pad.showError ? Skin.subgineryAlarmColor : Skin.centerExpandBarText
            font.pixelSize: uiSettings.btm
            wrapMode: Text.Wrap
            text: pad.linkDown ? Langpack.barPinpadLabelNoConnection
                 : pad.waitSeconds > 0 ? Langpack.barPinpadLabelWait.replace("%1", pad.waitSeconds)
                 : !pad.correctPwd ? Langpack.barPinpadLabelError
                 : Langpack.barPinpadLabelUsing
        }

        // The code, one dot per entered digit; the digits themselves are never shown.
        Row {
            objectName: "pinDots"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: uiSettings.nd
            Repeater {
                model: 4
                Rectangle {
                    width: uiSettings.ad / 2
                    height: width
                    radius: width / 2
                    color: index < pad.pwd.length ? (pad.showError ? Skin.subgineryAlarmColor : Skin.cm)
                                                  : "transparent"
                    border.width: 2
                    border.color: Skin.cm
                }
            }
        }

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 3
            spacing: uiSettings.nd
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", ""]
                Button {
                    objectName: modelData === "C" ? "pinClear" : "pinKey" + modelData
                    visible: modelData !== ""
                    width: uiSettings.ab
                    height: uiSettings.ab * 0.6
                    text: modelData
                    fontSize: uiSettings.btb
                    onClicked: {
                        if (modelData === "C")
                            pad.reset();
                        else
                            pad.pushDigit(modelData);
                    }
                }
            }
        }
    }
}
