import QtQuick 2.15

// Message dialog: shows "message" with an Ok button that closes it.
CenterExpandBar {
    id: dialog

    property string message: ""

    wsWidth: Math.min(width - uiSettings.fl - uiSettings.fr, 900 * uiSettings.geoScale)
    wsHeight: Math.min(height - uiSettings.ft - uiSettings.fb, 420 * uiSettings.geoScale)
    sideStopColor: Skin.buttonBlackBorderHighLight

    Text {
        id: messageText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: okButton.top
        anchors.margins: uiSettings.sv
        text: dialog.message
        // Messages can carry names from the project: shown as written, never as markup.
        textFormat: Text.PlainText
        color: Skin.centerExpandBarText
        font.pixelSize: uiSettings.btb
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        id: okButton
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: uiSettings.sv
        width: uiSettings.b * 1.5
        height: uiSettings.b / 2
        radius: uiSettings.br
        gradient: Skin.buttonBlackBackground
        border.width: 2
        border.color: okArea.pressed ? Skin.buttonBlackBorderHighLight : Skin.buttonBlackBorderNormal

        Text {
            anchors.centerIn: parent
            text: "Ok"
            color: Skin.buttonButtonText
            font.pixelSize: uiSettings.btm
        }

        MouseArea {
            id: okArea
            anchors.fill: parent
            onClicked: dialog.close()
        }
    }
}
