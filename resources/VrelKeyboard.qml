import QtQuick 2.15
import Glent 1.0
import "GlentControls"

// Base of the numeric entry bars (address, port, cloud identifier): a key pad of four rows laid on
// an 11 x 13 cell workspace. The pad, the digits and the field are never mirrored, whatever the
// language: numbers and addresses read left to right everywhere.
CenterExpandBar {
    id: kb

    property bool devVisible: true
    property bool dotVisible: true
    // Derived bars clear it while their value is not acceptable.
    property bool okEnabled: true

    signal pushDigit(string d)
    signal moveLeft()
    signal moveRight()
    signal delChar()
    signal dot()
    signal clear()
    signal done()

    caption: Langpack.barPinpadTitle
    wsWidth: Math.min(width, 11 * (ui.c + ui.i) - ui.i)
    wsHeight: Math.min(height, 13 * (ui.c + ui.i) - ui.i)
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Connections {
        target: Global
        function onBeginLocChange() { kb.close(); }
    }

    Grid {
        id: pad
        objectName: "keyPad"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ui.i * 2
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 4
        spacing: ui.i * 2
        readonly property real keyWidth: (kb.wsWidth - 5 * spacing) / 4
        readonly property real keyHeight: Math.max(ui.c, (kb.wsHeight * 0.62 - 3 * spacing) / 4)

        Repeater {
            model: [
                { k: "1" }, { k: "2" }, { k: "3" }, { k: "left" },
                { k: "4" }, { k: "5" }, { k: "6" }, { k: "right" },
                { k: "7" }, { k: "8" }, { k: "9" }, { k: "del" },
                { k: "." }, { k: "0" }, { k: "clear" }, { k: "ok" }
            ]
            Button {
                objectName: "key_" + modelData.k
                width: pad.keyWidth
                height: pad.keyHeight
                fontSize: uiSettings.btb
                text: ({ "left": "\u2190", "right": "\u2192", "del": "\u232B", "clear": "C", "ok": "OK" })[modelData.k]
                      || modelData.k
                visible: modelData.k === "del" ? kb.devVisible : modelData.k === "." ? kb.dotVisible : true
                enabled: modelData.k !== "ok" || kb.okEnabled
                opacity: enabled ? 1 : 0.4
                onClicked: {
                    switch (modelData.k) {
                    case "left": kb.moveLeft(); break;
                    case "right": kb.moveRight(); break;
                    case "del": kb.delChar(); break;
                    case ".": kb.dot(); break;
                    case "clear": kb.clear(); break;
                    case "ok": if (kb.okEnabled) kb.done(); break;
                    default: kb.pushDigit(modelData.k);
                    }
                }
            }
        }
    }
}
