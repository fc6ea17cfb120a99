import QtQuick 2.15

// Side bar of the cameras, door panels and scenarios group: its controls go inside. The native
// binding gives it the door phones of the group (doorPhones); showDoorPhone(phone) shows a door
// phone's bar.
SideExpandBar {
    id: handling
    objectName: "HandlingSideBar"
    nGroup: 3
    // Camera labels show while this group is in front.
    showLabels: true

    // The door phones of the group (set by the native binding).
    property var doorPhones: []

    signal showDoorPhone(variant phone)
}
