import QtQuick 2.15
import Glent 1.0

// Brightness slider of a dimming or RGB light, opened by a long press on the light and dragged by
// the same finger: the light's control passes the finger's points, this bar turns the vertical
// travel into a level. With positions the slider steps over 0 .. positionCount - 1, else it runs
// over 0 .. 100 percent. Every change writes the level back to the control (in percent), which
// changes the light live where the panel simulates itself; the control reads `val` on release.
Item {
    id: bar
    objectName: "LightAdjusterBar"

    property var target: null
    property real val: 0
    readonly property int positions: target && target.positionCount > 1 ? target.positionCount : 0
    readonly property real maxVal: positions ? positions - 1 : 100
    readonly property real percent: percentOf(val)
    readonly property real trackLength: Math.max(1, track.height - thumb.height)
    property bool ready: false
    property real startY: 0
    property real startVal: 0

    width: uiSettings.slw
    height: uiSettings.slh

    function percentOf(v) {
        return positions ? v * 100 / (positions - 1) : v;
    }

    function clampVal(v) {
        v = Math.max(0, Math.min(maxVal, v));
        return positions ? Math.round(v) : v;
    }

    // The slider's track position (bar coordinates) of a value.
    function thumbCentre(v) {
        return track.y + thumb.height / 2 + (1 - v / maxVal) * trackLength;
    }

    function open(t, pt) {
        ready = false;
        target = t;
        var level = target ? target.dimingLightVal : 0;
        val = clampVal(positions ? level * (positions - 1) / 100 : level);
        // The thumb comes under the finger, as far as the screen lets the bar go.
        var px = parent ? parent.width : width;
        var py = parent ? parent.height : height;
        x = Math.max(0, Math.min(px - width, pt.x - width / 2));
        y = Math.max(0, Math.min(py - height, pt.y - thumbCentre(val)));
        startY = pt.y;
        startVal = val;
        ready = true;
    }

    // `pt` is in this bar's coordinates; the drag is measured from where the finger opened the bar.
    function moved(pt) {
        var dy = startY - (pt.y + y);
        val = clampVal(startVal + dy / trackLength * maxVal);
    }

    onValChanged: {
        if (ready && target)
            target.dimingLightVal = Math.round(percentOf(val));
    }

    Rectangle {
        anchors.fill: parent
        radius: uiSettings.slr
        color: Skin.lightAdjusterBackground
        border.color: Skin.sliderCtrlBorder
    }

    Text {
        id: label
        objectName: "percentText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: uiSettings.sld
        height: uiSettings.slbh
        verticalAlignment: Text.AlignVCenter
        color: Skin.lightAdjusterText
        font.pixelSize: uiSettings.btb
        text: Math.round(bar.percent) + "%"
    }

    Item {
        id: track
        x: (parent.width - uiSettings.slbw) / 2
        y: label.y + label.height + uiSettings.sld
        width: uiSettings.slbw
        height: parent.height - y - uiSettings.sld

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: uiSettings.slcw
            height: parent.height
            radius: width / 2
            color: Skin.sliderCtrlBorder
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: uiSettings.slcw
            height: parent.height - thumb.y
            radius: width / 2
            color: Skin.lightAdjusterText
        }

        Rectangle {
            id: thumb
            objectName: "thumb"
            width: uiSettings.slbw
            height: uiSettings.slbh / 2
            radius: uiSettings.slrb
            y: (1 - bar.val / bar.maxVal) * bar.trackLength
            gradient: Skin.sliderCtrlThumb
            border.color: Skin.sliderCtrlBorder
        }
    }
}
