import QtQuick 2.15

// A square button of a side bar: an icon on the skin's button face, its border lit while pressed
// or while `highlighted`. A tap emits clicked(); a hold emits held() instead (no click after it).
Rectangle {
    id: button

    property string icon: ""
    property bool highlighted: false
    // Shown in the lower right corner over the icon (a scene number, say).
    property string badge: ""
    readonly property alias pressed: area.pressed

    signal clicked()
    signal held()

    radius: uiSettings.br / 2
    gradient: Skin.buttonBlackBackground
    border.width: Math.max(1, uiSettings.bf / 2)
    border.color: (area.pressed || highlighted) ? Skin.buttonBlackBorderHighLight : Skin.buttonBlackBorderNormal

    Image {
        id: picture
        objectName: "icon"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) * 0.6
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: button.icon
        visible: button.icon !== "" && width > 0
    }

    Text {
        objectName: "badge"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: uiSettings.nb / 2
        text: button.badge
        textFormat: Text.PlainText
        color: Skin.buttonButtonText
        font.pixelSize: uiSettings.btm
        visible: text !== ""
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
        onPressAndHold: button.held()
    }
}
