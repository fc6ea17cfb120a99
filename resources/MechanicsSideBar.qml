import QtQuick 2.15
import "GlentControls"

// Side bar of the blinds, curtains and shutters group: open all (up), the group's roll (a tap stops
// every motor) and close all (down). The binding pushes the group's state: whether a motor runs,
// whether all are open or all closed, and how far they are closed on average.
SideExpandBar {
    id: bar
    objectName: "MechanicsSideBar"
    nGroup: 5

    property bool running: false
    property bool allOpened: false
    property bool allClosed: false
    property int closenessLevel: 0

    // 1 open all, 2 close all, 0 stop all.
    signal newMode(int nMode)
    signal shutterClicked()

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: Math.max(2, uiSettings.sd / 2)
        spacing: Math.max(2, uiSettings.sd / 2)
        readonly property real rowHeight: (height - 2 * spacing) / 3

        Button {
            objectName: "openAll"
            width: parent.width
            height: column.rowHeight
            text: "\u25B2"
            fontSize: height * 0.5
            highlighted: bar.allOpened
            textColor: bar.allOpened ? Skin.subgineryMechanicsColor : Skin.buttonButtonText
            onClicked: bar.newMode(1)
        }

        // The group's roll: filled as far as the coverings are closed, breathing while a motor runs.
        Rectangle {
            id: roll
            objectName: "groupRoll"
            width: parent.width
            height: column.rowHeight
            color: "transparent"
            border.color: Skin.subgineryMechanicsColor
            border.width: Math.max(1, uiSettings.bf / 3)
            radius: uiSettings.br / 3

            Rectangle {
                objectName: "groupRollFill"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: roll.border.width
                height: Math.max(0, (roll.height - 2 * roll.border.width) * bar.closenessLevel / 100)
                color: Skin.subgineryMechanicsColor
                opacity: bar.running ? breathing.value : 0.8
                QtObject {
                    id: breathing
                    property real value: 0.8
                }
                SequentialAnimation {
                    running: bar.running && bar.visible
                    loops: Animation.Infinite
                    NumberAnimation { target: breathing; property: "value"; from: 0.8; to: 0.25; duration: 500 }
                    NumberAnimation { target: breathing; property: "value"; from: 0.25; to: 0.8; duration: 500 }
                    onRunningChanged: if (!running) breathing.value = 0.8
                }
            }
            Text {
                anchors.centerIn: parent
                visible: bar.running
                text: "\u25A0"
                textFormat: Text.PlainText
                font.pixelSize: roll.height * 0.5
                color: Skin.subgineryCommonColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: bar.shutterClicked()
            }
        }

        Button {
            objectName: "closeAll"
            width: parent.width
            height: column.rowHeight
            text: "\u25BC"
            fontSize: height * 0.5
            highlighted: bar.allClosed
            textColor: bar.allClosed ? Skin.subgineryMechanicsColor : Skin.buttonButtonText
            onClicked: bar.newMode(2)
        }
    }
}
