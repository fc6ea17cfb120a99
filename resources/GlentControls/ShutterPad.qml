import QtQuick 2.15

// Direction pad of a motorised covering, opened under the finger by a long press. The finger's
// offset from the pad's centre picks the direction: up opens (1), down closes (2) and, with
// `twoAxes`, left and right rotate the slats towards minus (3) and plus (4); the centre is stop (0).
// `newMode` is emitted only when the direction changes, so a finger that trembles on one direction
// sends nothing new.
Item {
    id: pad
    anchors.fill: parent

    property int mode: 0
    property bool twoAxes: false
    property real padSize: Math.max(120, 260 * uiSettings.geoScale)
    // Radius of the stop zone around the centre.
    property real deadZone: padSize * 0.18
    property point centre: Qt.point(width / 2, height / 2)

    signal newMode(int nMode)

    function open(mouseX, mouseY) {
        centre = Qt.point(mouseX, mouseY);
        visible = true;
    }
    // Direction of a point given in this item's coordinates.
    function modeAt(pt) {
        var dx = pt.x - centre.x;
        var dy = pt.y - centre.y;
        if (Math.abs(dx) <= deadZone && Math.abs(dy) <= deadZone)
            return 0;
        if (twoAxes && Math.abs(dx) > Math.abs(dy))
            return dx < 0 ? 3 : 4;
        if (Math.abs(dy) <= deadZone)
            return mode;
        return dy < 0 ? 1 : 2;
    }
    function updatePos(pt) {
        var m = modeAt(pt);
        if (m === mode)
            return;
        mode = m;
        newMode(m);
    }
    function moved(pt) {
        updatePos(pt);
    }
    function released(pt) {
        updatePos(pt);
        visible = false;
    }

    Item {
        id: face
        width: pad.padSize
        height: pad.padSize
        x: pad.centre.x - width / 2
        y: pad.centre.y - height / 2

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Skin.applicationBackgroundColor
            opacity: 0.85
            border.color: Skin.subgineryMechanicsColor
            border.width: Math.max(2, 3 * uiSettings.geoScale)
        }
        Rectangle {
            objectName: "stopZone"
            anchors.centerIn: parent
            width: pad.deadZone * 2
            height: width
            radius: width / 2
            color: pad.mode === 0 ? Skin.subgineryMechanicsColor : "transparent"
            border.color: Skin.subgineryMechanicsColor
            border.width: 2
        }
        Repeater {
            // up, down, left, right
            model: pad.twoAxes ? [1, 2, 3, 4] : [1, 2]
            delegate: Text {
                readonly property int dir: modelData
                width: face.width * 0.26
                height: width
                x: dir === 3 ? face.width * 0.03 : dir === 4 ? face.width * 0.71 : (face.width - width) / 2
                y: dir === 1 ? face.height * 0.03 : dir === 2 ? face.height * 0.71 : (face.height - height) / 2
                rotation: dir === 1 ? 0 : dir === 2 ? 180 : dir === 3 ? 270 : 90
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\u25B2"
                font.pixelSize: height * 0.8
                color: pad.mode === dir ? Skin.subgineryMechanicsColor : Skin.subgineryCommonColor
            }
        }
    }
}
