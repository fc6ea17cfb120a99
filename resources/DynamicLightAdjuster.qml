import QtQuick 2.15
import Glent 1.0

// Scene slider of a dynamic light, opened by a long press on the light and dragged by the same
// finger: the vertical travel walks the light's scenes in the project's order, the balloon above
// the slider names the scene in its colour. `curVal` is the chosen scene's identifier, which the
// light's control plays on release.
Item {
    id: bar
    objectName: "DynamicLightAdjuster"

    property var target: null
    property int curVal: 0
    property int index: 0
    readonly property int count: target ? target.scenarioCount : 0
    readonly property real step: count > 1 ? Math.max(1, track.height - thumb.height) / (count - 1) : 1
    property real startY: 0
    property int startIndex: 0

    width: balloon.width
    height: uiSettings.slh

    function thumbCentre(i) {
        return track.y + thumb.height / 2 + (count > 1 ? (count - 1 - i) * step : 0);
    }

    function select(i) {
        index = Math.max(0, Math.min(count - 1, i));
        curVal = target && count > 0 ? target.sceneIdAt(index) : 0;
    }

    function pressed(pt) {
        select(target ? target.sceneIndexOf(target.dimingLightVal) : 0);
        var px = parent ? parent.width : width;
        var py = parent ? parent.height : height;
        x = Math.max(0, Math.min(px - width, pt.x - width / 2));
        y = Math.max(0, Math.min(py - height, pt.y - thumbCentre(index)));
        startY = pt.y;
        startIndex = index;
    }

    // `pt` is in this bar's coordinates; the drag is measured from where the finger opened the bar.
    function moved(pt) {
        var dy = startY - (pt.y + y);
        select(Math.round(startIndex + dy / step));
    }

    // The balloon: a rounded box for the scene name over a rounded column for the slider, drawn by
    // the "Labels" image provider for the name's size and this bar's height.
    Image {
        id: balloon
        objectName: "balloon"
        readonly property real r: uiSettings.sld
        readonly property real textWidth: name.paintedWidth + 2 * r
        readonly property real textHeight: name.paintedHeight
        height: bar.height
        sourceSize.height: bar.height
        source: "image://Labels/DynLightAdj_" + textWidth + "_" + Math.ceil(textHeight)
    }

    Text {
        id: name
        objectName: "sceneName"
        anchors.horizontalCenter: parent.horizontalCenter
        y: balloon.r
        font.pixelSize: uiSettings.btb
        text: bar.target ? bar.target.sceneName(bar.curVal) : ""
        color: {
            var c = bar.target ? bar.target.sceneColor(bar.curVal) : undefined;
            return c && c.a > 0 ? c : Skin.lightAdjusterText;
        }
    }

    Item {
        id: track
        x: (parent.width - uiSettings.slbw) / 2
        y: 2 * balloon.r + name.paintedHeight + uiSettings.sld
        width: uiSettings.slbw
        height: parent.height - y - uiSettings.sld

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: uiSettings.slcw
            height: parent.height
            radius: width / 2
            color: Skin.sliderCtrlBorder
        }

        Repeater {
            model: bar.count
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: uiSettings.slcw * 3
                height: width
                radius: width / 2
                y: thumb.height / 2 + (bar.count - 1 - index) * bar.step - height / 2
                color: bar.target ? bar.target.sceneColor(bar.target.sceneIdAt(index)) : "transparent"
            }
        }

        Rectangle {
            id: thumb
            objectName: "thumb"
            width: uiSettings.slbw
            height: uiSettings.slbh / 2
            radius: uiSettings.slrb
            y: bar.count > 1 ? (bar.count - 1 - bar.index) * bar.step : 0
            gradient: Skin.sliderCtrlThumb
            border.color: Skin.sliderCtrlBorder
        }
    }
}
