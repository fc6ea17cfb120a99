import QtQuick 2.15

// A number shown on a project page (address, port, cloud identifier); a tap opens its entry bar.
// It stands at the side the language reads from; the number itself reads left to right.
Rectangle {
    id: value
    property string text: ""
    signal tapped()

    width: label.implicitWidth + 2 * uiSettings.nd
    height: label.implicitHeight + uiSettings.nd
    color: "transparent"
    radius: uiSettings.br / 2
    border.width: 1
    border.color: Skin.buttonBlackBorderNormal

    Text {
        id: label
        objectName: "valueText"
        LayoutMirroring.enabled: false
        anchors.centerIn: parent
        text: value.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        color: Skin.cm
        font.pixelSize: uiSettings.btb
    }
    MouseArea {
        anchors.fill: parent
        onClicked: value.tapped()
    }
}
