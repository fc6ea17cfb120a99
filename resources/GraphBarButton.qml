import QtQuick 2.15
import Glent 1.0

// A text button of the graph bar; a checked one is drawn in its highlight colour.
Rectangle {
    id: button

    property alias text: label.text
    property bool checked: false
    property color highlight: Skin.cm

    signal clicked()

    width: Math.max(label.implicitWidth + 2 * uiSettings.nd, uiSettings.b)
    height: uiSettings.sh
    radius: uiSettings.br / 2
    color: "transparent"
    border.width: 2
    border.color: checked ? highlight : Skin.cm
    opacity: checked ? 1.0 : 0.6

    Text {
        id: label
        anchors.centerIn: parent
        color: button.checked ? button.highlight : Skin.cm
        font.pixelSize: uiSettings.bts
        textFormat: Text.PlainText
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
