import QtQuick 2.15
import Glent 1.0

// The cameras of a location, full screen: one page per camera added with addCam(), the page
// `current` shown and playing, every other page stopped. Arrows step through the cameras; the
// camera's name is the caption and its state text (Opening, Stream corrupted, ...) is shown over the
// picture. Closing the bar stops every stream.
CenterExpandBar {
    id: bar
    objectName: "CameraViewerBar"

    property int current: -1
    readonly property int count: cams.count

    signal collapse(bool collapsed)

    caption: current >= 0 && current < cams.count ? cams.get(current).name : Langpack.barCameraViewerTitle

    function clearCams() {
        stopAll();
        current = -1;
        cams.clear();
    }

    function addCam(name, url, codec) {
        cams.append({ "name": String(name), "url": String(url), "codec": String(codec) });
    }

    // Plays the current camera and stops the others.
    function play() {
        for (var i = 0; i < pages.count; ++i) {
            var page = pages.itemAt(i);
            if (!page)
                continue;
            if (i === current)
                page.viewer.play(cams.get(i).url, cams.get(i).codec);
            else
                page.viewer.stop();
        }
    }

    function stopAll() {
        for (var i = 0; i < pages.count; ++i) {
            var page = pages.itemAt(i);
            if (page)
                page.viewer.stop();
        }
    }

    function step(delta) {
        if (cams.count > 0)
            current = (current + delta + cams.count) % cams.count;
    }

    onCurrentChanged: if (visible) play()
    onVisibleChanged: {
        if (visible)
            play();
        else
            stopAll();
        collapse(!visible);
    }

    ListModel { id: cams }

    Repeater {
        id: pages
        model: cams

        Item {
            property alias viewer: viewer
            anchors.fill: parent
            anchors.margins: uiSettings.nd
            visible: index === bar.current

            CameraViewer {
                id: viewer
                objectName: "cameraViewer" + index
                anchors.fill: parent
            }

            Text {
                anchors.centerIn: parent
                text: viewer.status
                visible: text.length > 0
                color: Skin.centerExpandBarText
                font.pixelSize: uiSettings.btb
            }
        }
    }

    // Previous and next camera, when there is more than one.
    Repeater {
        model: cams.count > 1 ? [-1, 1] : []

        Item {
            width: uiSettings.sh * 1.5
            height: width
            anchors.verticalCenter: parent.verticalCenter
            x: modelData < 0 ? uiSettings.nd : parent.width - width - uiSettings.nd

            Text {
                anchors.centerIn: parent
                text: modelData < 0 ? "\u2039" : "\u203A"
                color: Skin.centerExpandBarText
                font.pixelSize: parent.height
            }

            MouseArea {
                anchors.fill: parent
                onClicked: bar.step(modelData)
            }
        }
    }
}
