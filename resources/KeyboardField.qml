import QtQuick 2.15

// One text field of a numeric entry bar with its cursor; tapping it reports the character position
// tapped. Always left to right.
Rectangle {
    id: field

    property string text: ""
    property int cursor: -1
    property int fontSize: uiSettings.btb * 1.4

    signal tapped(int position)

    implicitWidth: label.implicitWidth + 2 * uiSettings.nd
    implicitHeight: label.implicitHeight + uiSettings.nd
    color: "transparent"
    border.width: cursor >= 0 ? 2 : 1
    border.color: cursor >= 0 ? Skin.buttonBlackBorderHighLight : Skin.cm
    radius: uiSettings.br / 2
    LayoutMirroring.enabled: false

    Text {
        id: label
        objectName: "fieldText"
        anchors.centerIn: parent
        // A long value on a small screen shrinks to the field rather than leaving it.
        width: Math.max(0, field.width - uiSettings.nd)
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        text: field.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: field.fontSize
        font.family: "DejaVu Sans Mono"
        color: Skin.cm
    }

    Rectangle {
        visible: field.cursor >= 0
        width: 2
        height: label.height
        color: Skin.buttonBlackBorderHighLight
        y: label.y
        readonly property real start: label.x + (label.width - label.contentWidth) / 2
        x: start + (field.text.length > 0 ? label.contentWidth * Math.min(field.cursor, field.text.length)
                                            / field.text.length : 0)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            var n = field.text.length;
            var start = label.x + (label.width - label.contentWidth) / 2;
            var rel = (mouse.x - start) / Math.max(1, label.contentWidth);
            field.tapped(Math.max(0, Math.min(n, Math.round(rel * n))));
        }
    }
}
