import QtQuick 2.15

// Side bar of the access group: its controls go inside.
SideExpandBar {
    objectName: "AccessGroupSideBar"
    nGroup: 0
}
