import QtQuick 2.15
import Glent 1.0

// A dashboard tile with a temperature history: the object's title over its chart "graphCtrl". A tap
// anywhere on the tile opens the full-screen graph.
Item {
    id: tile

    property int group: -1
    property string title: ""

    signal clicked()

    width: ui.size(6)
    height: ui.size(7)

    Rectangle {
        anchors.fill: parent
        color: Skin.centerExpandBarWorkspace
        opacity: 0.85
        radius: uiSettings.br / 2
    }

    Text {
        id: caption
        objectName: "chartTitle"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: ui.i
        text: tile.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Skin.cm
        font.pixelSize: ui.fss
    }

    VrelChart {
        id: graphCtrl
        objectName: "graphCtrl"
        anchors.top: caption.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: ui.i
        interval: XAxis.Day
        useGestures: false
        grm: 28
        gtm: 12
        lineColor: Skin.cm
        currentColor: Skin.cm
        xAxis: XAxis {
            length: 1
            fontColor: Skin.cm
            font.pixelSize: ui.fst
        }
        yAxis: YAxis {
            length: 1
            fontColor: Skin.cm
            lineColor: Skin.cm
            showInternal: false
            font.pixelSize: ui.fst
        }
    }

    MouseArea {
        objectName: "chartTap"
        anchors.fill: parent
        onClicked: tile.clicked()
    }
}
