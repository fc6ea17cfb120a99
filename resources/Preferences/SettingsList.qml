import QtQuick 2.15

// A list of choices of a preferences page: one row per entry ({ text, selected }), the selected one
// marked. Right-to-left languages lay the rows out from the right.
ListView {
    id: list

    property bool rtl: false
    signal chosen(int index)

    clip: true
    spacing: uiSettings.nb
    boundsBehavior: Flickable.StopAtBounds
    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    delegate: Item {
        objectName: "settingsRow"
        width: list.width
        height: uiSettings.b / 2

        Rectangle {
            id: mark
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: uiSettings.btm
            height: width
            radius: width / 2
            color: modelData.selected ? Skin.preferencesBarSelectedTabName : "transparent"
            border.width: 2
            border.color: modelData.selected ? Skin.preferencesBarSelectedTabName : Skin.cm
        }
        Text {
            objectName: "settingsRowText"
            anchors.left: mark.right
            anchors.leftMargin: uiSettings.nd
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: modelData.text
            textFormat: Text.PlainText
            // Set, so that a mirrored list aligns every row to the right (Latin names included).
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            color: modelData.selected ? Skin.preferencesBarSelectedTabName : Skin.cm
            font.pixelSize: uiSettings.btm
        }
        MouseArea {
            anchors.fill: parent
            onClicked: list.chosen(index)
        }
    }
}
