import QtQuick 2.15
import Glent 1.0

// A history chart full screen: the chart "graphCtrl" (its data source is attached by whoever opened
// the bar, on opened()), a row of scale buttons and the "Real time" button that jumps back to the
// newest data and follows it. Drag to scroll through time, pinch to change the scale.
CenterExpandBar {
    id: bar
    objectName: "GraphBar"

    readonly property alias chart: graphCtrl

    caption: Langpack.barGraphTemperatureTitle

    VrelChart {
        id: graphCtrl
        objectName: "graphCtrl"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.margins: uiSettings.nd
        interval: XAxis.Hour
        useGestures: true
        grm: 48
        gtm: 12
        lineColor: Skin.cm
        currentColor: Skin.cm
        xAxis: XAxis {
            length: 1
            fontColor: Skin.cm
            font.pixelSize: uiSettings.bts
        }
        yAxis: YAxis {
            length: 2
            fontColor: Skin.cm
            lineColor: Skin.cm
            font.pixelSize: uiSettings.bts
        }
    }

    Row {
        id: buttons
        objectName: "graphButtons"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: uiSettings.nd
        spacing: uiSettings.nb

        Repeater {
            model: [
                { "text": Langpack.barGraphScaleHours, "interval": XAxis.Hour },
                { "text": Langpack.barGraphScaleDays, "interval": XAxis.Day },
                { "text": Langpack.barGraphScaleWeeks, "interval": XAxis.Week },
                { "text": Langpack.barGraphScaleMonths, "interval": XAxis.Month },
                { "text": Langpack.barGraphScaleYears, "interval": XAxis.Year }
            ]

            delegate: GraphBarButton {
                objectName: "graphScale" + index
                text: modelData.text
                checked: graphCtrl.interval === modelData.interval
                onClicked: graphCtrl.interval = modelData.interval
            }
        }

        // Back to the newest data, following it from then on.
        GraphBarButton {
            objectName: "graphNow"
            text: Langpack.barGraphModeRealtime
            checked: graphCtrl.alignEnd
            highlight: Skin.buttonGrayBorderHighLight
            onClicked: graphCtrl.alignEnd = true
        }
    }
}
