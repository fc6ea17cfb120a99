import QtQuick 2.15
import "GlentControls"

// Side bar of the cameras, door panels and scenarios group. The native binding gives it the door
// phones of the group (doorPhones); a row per door phone shows its name and call state, and a tap on
// it asks for that door phone's bar (showDoorPhone).
SideExpandBar {
    id: handling
    objectName: "HandlingSideBar"
    nGroup: 3
    // Camera labels show while this group is in front.
    showLabels: true

    // The door phones of the group (set by the native binding).
    property var doorPhones: []

    signal showDoorPhone(variant phone)

    Column {
        id: rows
        anchors.top: parent.top
        anchors.topMargin: spacing
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(0, parent.width - 2 * uiSettings.nb)
        spacing: Math.max(2, uiSettings.nb / 2)
        // The rows share the bar's height (a square at most each).
        readonly property int count: Math.max(1, handling.doorPhones.length)
        readonly property real rowHeight: Math.max(24, Math.min(width, (handling.height - (count + 1) * spacing) / count))

        Repeater {
            model: handling.doorPhones
            Button {
                id: row
                objectName: "doorPhoneRow" + index
                // -1 not reported yet, 0 idle, 1 ringing, 3 talking: lit while the door phone has a call.
                readonly property int callState: modelData ? modelData.state : 0
                width: parent.width
                height: rows.rowHeight
                highlighted: callState > 0
                onClicked: handling.showDoorPhone(modelData)

                Image {
                    id: icon
                    anchors.top: parent.top
                    anchors.topMargin: parent.height * 0.06
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(0, Math.min(parent.width, parent.height - label.height) * 0.8)
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "image://glent/Intercom/Doorphone.svg"
                    opacity: row.highlighted ? 1.0 : 0.6

                    SequentialAnimation on opacity {
                        running: row.callState === 1 && handling.visible
                        loops: Animation.Infinite
                        NumberAnimation { to: 0.25; duration: 400 }
                        NumberAnimation { to: 1.0; duration: 400 }
                        onRunningChanged: if (!running) icon.opacity = Qt.binding(function() {
                            return row.highlighted ? 1.0 : 0.6;
                        })
                    }
                }
                Text {
                    id: label
                    objectName: "doorPhoneName"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: modelData ? modelData.name : ""
                    font.pixelSize: Math.max(9, Math.min(uiSettings.b * 0.12, rows.rowHeight * 0.22))
                    color: Skin.buttonButtonText
                }
            }
        }
    }
}
