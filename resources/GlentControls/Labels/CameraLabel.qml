import QtQuick 2.15
import Glent 1.0

// A camera's live picture in an orange balloon over the camera in the scheme, with the state text
// (Opening, Stream corrupted, ...) over the picture. It plays while it is shown; while a centre bar
// covers the scheme it pauses. A tap on it goes to the camera's control.
LabelControl {
    id: label

    style: LabelControl.HANDLING
    width: 170
    height: 140

    readonly property bool shown: visible && obj !== null
    readonly property bool covered: Global.cExpBar !== null && Global.cExpBar !== undefined
    property bool started: false

    function follow() {
        if (!shown) {
            if (started)
                viewer.pause();
            return;
        }
        if (!started) {
            started = true;
            viewer.play(obj.url, obj.codec);
        } else {
            viewer.resume();
        }
        if (covered)
            viewer.pause();
    }

    onShownChanged: follow()
    onCoveredChanged: follow()
    Component.onCompleted: follow()

    Image {
        anchors.fill: parent
        source: "image://Labels/HANDLING"
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 5
        anchors.bottomMargin: 5 + uiSettings.tvah
        color: "black"

        CameraViewer {
            id: viewer
            objectName: "labelViewer"
            anchors.fill: parent
        }

        Text {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: viewer.status
            visible: text.length > 0
            color: "white"
            font.pixelSize: uiSettings.bts * 0.7
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (label.obj && label.obj.active)
                label.obj.labelClicked();
        }
    }
}
