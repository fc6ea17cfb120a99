import QtQuick 2.15
import Glent 1.0

// Colour field of an RGB light, opened by a long press on the light's disc and dragged by the same
// finger: sideways travel picks the hue on the rainbow strip, vertical travel the saturation on the
// scale beside it. Every change is announced with hsChanged(hue, sat) (hue 0..359, sat 0..255); the
// light's control reads `hue` and `sat` on release.
Item {
    id: bar
    objectName: "LightColorAdjusterBar"

    property int hue: 0
    property int sat: 0
    property real startX: 0
    property real startY: 0
    property int startHue: 0
    property int startSat: 0
    property bool ready: false

    signal hsChanged(int h, int s)

    width: uiSettings.rgbw
    height: uiSettings.rgbh

    function open(pt) {
        ready = false;
        var px = parent ? parent.width : width;
        var py = parent ? parent.height : height;
        x = Math.max(0, Math.min(px - width, pt.x - width / 2));
        y = Math.max(0, Math.min(py - height, pt.y - height / 2));
        startX = pt.x;
        startY = pt.y;
        startHue = hue;
        startSat = sat;
        ready = true;
    }

    // `pt` is in this bar's coordinates; the drag is measured from where the finger opened the bar.
    function moved(pt) {
        var dx = pt.x + x - startX;
        var dy = startY - (pt.y + y);
        var h = Math.round(startHue + dx / Math.max(1, rainbow.width) * 359);
        var s = Math.round(startSat + dy / Math.max(1, satScale.height) * 255);
        h = Math.max(0, Math.min(359, h));
        s = Math.max(0, Math.min(255, s));
        if (h === hue && s === sat)
            return;
        hue = h;
        sat = s;
        hsChanged(hue, sat);
    }

    Rectangle {
        anchors.fill: parent
        radius: uiSettings.rgbr
        color: Skin.lightColorAdjusterBackground
        border.color: Skin.lightColorAdjusterBorder
    }

    LCRainbow {
        id: rainbow
        objectName: "rainbow"
        x: uiSettings.rgbd * 2
        y: uiSettings.rgbd * 2
        width: parent.width - satScale.width - uiSettings.rgbd * 6
        height: uiSettings.rgbbh
        radius: uiSettings.rgbri

        Rectangle {
            objectName: "hueThumb"
            width: uiSettings.rgbcw
            height: parent.height + uiSettings.rgbdi
            anchors.verticalCenter: parent.verticalCenter
            x: bar.hue / 359 * (parent.width - width)
            radius: width / 2
            color: "transparent"
            border.color: Skin.lightColorAdjusterBorder
            border.width: 2
        }
    }

    LCSatScale {
        id: satScale
        objectName: "satScale"
        x: parent.width - width - uiSettings.rgbd * 2
        y: uiSettings.rgbd * 2
        width: uiSettings.rgbbh
        height: parent.height - uiSettings.rgbd * 4
        radius: uiSettings.rgbri
        hue: bar.hue

        Rectangle {
            objectName: "satThumb"
            width: parent.width + uiSettings.rgbdi
            height: uiSettings.rgbcw
            anchors.horizontalCenter: parent.horizontalCenter
            y: (1 - bar.sat / 255) * (parent.height - height)
            radius: height / 2
            color: "transparent"
            border.color: Skin.lightColorAdjusterBorder
            border.width: 2
        }
    }

    // The colour chosen so far, at full brightness.
    Rectangle {
        objectName: "preview"
        x: rainbow.x
        y: rainbow.y + rainbow.height + uiSettings.rgbd * 2
        width: rainbow.width
        height: parent.height - y - uiSettings.rgbd * 2
        radius: uiSettings.rgbr
        color: Qt.hsva(bar.hue / 359, bar.sat / 255, 1, 1)
        border.color: Skin.lightColorAdjusterBorder
    }
}
