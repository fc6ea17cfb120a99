import QtQuick 2.15

// Demo messages in the middle of the screen: a side bar that changes state (in demo mode) and the
// switch between demo and normal mode. Each text grows in, stays while it grows slowly and fades
// out, with the timings and sizes of the interface grid (mbl/mml/mel seconds; mbf, mm1f, mm2f, mef
// sizes; mbo, mm1o, mm2o, meo opacities).
Item {
    id: messages
    objectName: "demoText"

    // Rows in group order (access 0 ... water 7); columns collapsed, expanded, exclusive.
    readonly property var sysMessages: {
        var lp = Langpack;
        var groups = ["Access", "Alarm", "Climate", "Handling", "Lighting", "Mechanics", "Multiroom", "Water"];
        var rows = [];
        for (var i = 0; i < groups.length; ++i) {
            var g = "bar" + groups[i] + "Event";
            rows.push([lp[g + "Collapsed"], lp[g + "Expanded"], lp[g + "Exclusive"]]);
        }
        return rows;
    }
    readonly property alias shownText: message.text
    readonly property alias running: phases.running

    signal update(int i, int j)

    function play(text) {
        message.text = text === undefined || text === null ? "" : String(text);
        phases.restart();
    }

    function showDemo(bShow) {
        play(bShow ? Langpack.applicationModeDemo : Langpack.applicationModeNormal);
    }

    onUpdate: {
        if (i >= 0 && i < sysMessages.length && j >= 0 && j < 3)
            play(sysMessages[i][j]);
    }

    anchors.fill: parent
    enabled: false // never takes input

    Text {
        id: message
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: Skin.cm
        style: Text.Outline
        styleColor: Skin.applicationBackgroundColor
        opacity: 0
        font.pixelSize: Math.max(1, uiSettings.mbf * uiSettings.fontScale)
    }

    SequentialAnimation {
        id: phases
        ParallelAnimation {
            NumberAnimation { target: message; property: "font.pixelSize"; duration: uiSettings.mbl * 1000
                              from: Math.max(1, uiSettings.mbf * uiSettings.fontScale)
                              to: Math.max(1, uiSettings.mm1f * uiSettings.fontScale) }
            NumberAnimation { target: message; property: "opacity"; duration: uiSettings.mbl * 1000
                              from: uiSettings.mbo; to: uiSettings.mm1o }
        }
        ParallelAnimation {
            NumberAnimation { target: message; property: "font.pixelSize"; duration: uiSettings.mml * 1000
                              to: Math.max(1, uiSettings.mm2f * uiSettings.fontScale) }
            NumberAnimation { target: message; property: "opacity"; duration: uiSettings.mml * 1000
                              to: uiSettings.mm2o }
        }
        ParallelAnimation {
            NumberAnimation { target: message; property: "font.pixelSize"; duration: uiSettings.mel * 1000
                              to: Math.max(1, uiSettings.mef * uiSettings.fontScale) }
            NumberAnimation { target: message; property: "opacity"; duration: uiSettings.mel * 1000
                              to: uiSettings.meo }
        }
    }
}
