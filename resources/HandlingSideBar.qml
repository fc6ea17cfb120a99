import QtQuick 2.15
import "GlentControls"

// Side bar of the cameras, door panels and scenarios group: its controls go inside. Each door phone
// of the group has a button (lit while it rings or is in a call) that shows its door-phone bar.
SideExpandBar {
    id: handling
    objectName: "HandlingSideBar"
    nGroup: 3

    // The door phones of the group (set by the native binding).
    property var doorPhones: []

    signal showDoorPhone(variant phone)

    Column {
        objectName: "doorPhoneList"
        anchors.fill: parent
        anchors.margins: uiSettings.nd / 2
        spacing: uiSettings.nd / 2
        visible: handling.width > handling.collapsedWidth * 2

        Repeater {
            model: handling.doorPhones

            Button {
                objectName: "doorPhoneButton" + index
                width: parent.width
                text: modelData ? modelData.name : ""
                highlighted: modelData ? (modelData.state === 1 || modelData.state === 3) : false
                onClicked: handling.showDoorPhone(modelData)
            }
        }
    }
}
