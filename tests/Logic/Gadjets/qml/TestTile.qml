import QtQuick 2.15

// A dashboard tile as a widget kind brings it: its own size on the grid, the group it fades with,
// a title and a tap.
Rectangle {
    id: tile
    property int group: -1
    property string title
    signal clicked()

    width: ui.size(6)
    height: ui.size(7)
    radius: ui.i
    color: "#CC1E3A5F"
    border.color: "#FF8FB8E0"
    border.width: 2

    Text {
        anchors.centerIn: parent
        width: parent.width - 2 * ui.i
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: tile.title
        color: "white"
        font.pixelSize: ui.fsn
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.clicked()
    }
}
