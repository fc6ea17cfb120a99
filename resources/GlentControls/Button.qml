import QtQuick 2.15

// A push button of the interface: a caption (or a symbol) on the skin's button face, its border
// lit while pressed or highlighted.
Rectangle {
    id: button

    property string text: ""
    property bool highlighted: false
    property color textColor: Skin.buttonButtonText
    property int fontSize: uiSettings.btm
    readonly property alias pressed: area.pressed

    signal clicked()

    implicitWidth: Math.max(uiSettings.b, caption.implicitWidth + 2 * uiSettings.nd)
    implicitHeight: uiSettings.b / 2
    radius: uiSettings.br / 2
    gradient: Skin.buttonBlackBackground
    border.width: Math.max(1, uiSettings.bf / 2)
    border.color: (area.pressed || highlighted) ? Skin.buttonBlackBorderHighLight : Skin.buttonBlackBorderNormal

    Text {
        id: caption
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: button.textColor
        font.pixelSize: button.fontSize
        elide: Text.ElideRight
        width: Math.min(implicitWidth, button.width - uiSettings.nb)
        horizontalAlignment: Text.AlignHCenter
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
