import QtQuick 2.15
import Glent 1.0

// Every camera of a location live at once, in a grid of pictures: each with the camera's name and
// its state text (Opening, Stream corrupted, ...). A tap on a picture asks for that camera full
// screen (showCamera); the wall pauses while the camera viewer bar (camViewerBar) is over it.
// Closing the wall stops every stream.
CenterExpandBar {
    id: bar
    objectName: "CameraWall"

    // The camera controls shown (each with name, url and codec), and the cameras taken from them.
    property var controls: []
    property var cams: []
    property var camViewerBar: null
    property bool paused: false
    readonly property int count: cams.length
    readonly property int columns: Math.max(1, Math.ceil(Math.sqrt(cams.length)))
    readonly property int rows: Math.max(1, Math.ceil(cams.length / columns))

    signal showCamera(int index)

    caption: Langpack.barCameraWallTitle

    function setCotrols(list) {
        stopAll();
        var taken = [];
        for (var i = 0; i < list.length; ++i) {
            var c = list[i];
            if (c)
                taken.push({ "name": String(c.name), "url": String(c.url), "codec": String(c.codec) });
        }
        controls = list;
        cams = taken;
    }

    function clearCams() {
        stopAll();
        controls = [];
        cams = [];
    }

    function pause() {
        paused = true;
        for (var i = 0; i < tiles.count; ++i) {
            var t = tiles.itemAt(i);
            if (t)
                t.viewer.pause();
        }
    }

    function resume() {
        paused = false;
        for (var i = 0; i < tiles.count; ++i) {
            var t = tiles.itemAt(i);
            if (t)
                t.viewer.resume();
        }
    }

    function stopAll() {
        for (var i = 0; i < tiles.count; ++i) {
            var t = tiles.itemAt(i);
            if (t)
                t.viewer.stop();
        }
    }

    function playAll() {
        for (var i = 0; i < tiles.count; ++i) {
            var t = tiles.itemAt(i);
            if (t && !t.viewer.running())
                t.viewer.play(cams[i].url, cams[i].codec);
        }
    }

    // Closes at once, whatever is over it (a location change).
    function forceClose() {
        stopAll();
        close();
    }

    onVisibleChanged: {
        if (visible)
            playAll();
        else
            stopAll();
    }

    Item {
        id: grid
        anchors.fill: parent
        anchors.margins: uiSettings.nd
        readonly property real cellW: width / bar.columns
        readonly property real cellH: height / bar.rows

        Repeater {
            id: tiles
            model: bar.cams.length

            Item {
                property alias viewer: viewer
                x: (index % bar.columns) * grid.cellW
                y: Math.floor(index / bar.columns) * grid.cellH
                width: grid.cellW
                height: grid.cellH

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: uiSettings.nb / 2
                    color: "black"

                    CameraViewer {
                        id: viewer
                        objectName: "wallViewer" + index
                        anchors.fill: parent
                    }

                    Text {
                        anchors.centerIn: parent
                        text: viewer.status
                        visible: text.length > 0
                        color: Skin.centerExpandBarText
                        font.pixelSize: uiSettings.bts
                    }

                    Text {
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.margins: uiSettings.nb
                        text: bar.cams[index] ? bar.cams[index].name : ""
                        textFormat: Text.PlainText
                        color: Skin.centerExpandBarText
                        style: Text.Outline
                        styleColor: "black"
                        font.pixelSize: uiSettings.bts
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: bar.showCamera(index)
                    }
                }

                Component.onCompleted: {
                    if (bar.visible && bar.cams[index]) {
                        viewer.play(bar.cams[index].url, bar.cams[index].codec);
                        if (bar.paused)
                            viewer.pause();
                    }
                }
            }
        }
    }
}
