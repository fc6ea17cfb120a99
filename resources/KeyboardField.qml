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
        text: field.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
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
        x: label.x + (field.text.length > 0 ? label.implicitWidth * Math.min(field.cursor, field.text.length)
                                              / field.text.length : 0)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            var n = field.text.length;
            var rel = (mouse.x - label.x) / Math.max(1, label.implicitWidth);
            field.tapped(Math.max(0, Math.min(n, Math.round(rel * n))));
        }
    }
}
