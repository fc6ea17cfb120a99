import QtQuick 2.15
import Glent 1.0

// A camera's live picture on the dashboard: the camera's name above the picture, its state text
// (Opening, Camera is not accessible, ...) over it. A tap asks for the camera full screen.
Rectangle {
    id: tile

    property int group: -1
    property string camName
    readonly property alias viewer: viewer

    signal clicked()

    function play(url, codec) {
        viewer.play(url, codec);
    }
    function stop() {
        viewer.stop();
    }
    function pause() {
        viewer.pause();
    }
    function resume() {
        viewer.resume();
    }

    width: ui.size(6)
    height: ui.size(7)
    radius: ui.i
    color: Skin.centerExpandBarWorkspace
    border.color: Skin.centerExpandBarText
    border.width: 1

    Text {
        id: caption
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: ui.i
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: tile.camName
        color: Skin.centerExpandBarText
        font.pixelSize: ui.fsn
    }

    Rectangle {
        anchors.top: caption.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: ui.i
        color: "black"

        CameraViewer {
            id: viewer
            objectName: "widgetViewer"
            anchors.fill: parent
        }

        Text {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: viewer.status
            visible: text.length > 0
            color: Skin.centerExpandBarText
            font.pixelSize: ui.fsn
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: tile.clicked()
    }
}
