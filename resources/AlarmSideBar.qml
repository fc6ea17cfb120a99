import QtQuick 2.15

// Side bar of the alarm group: its controls go inside.
SideExpandBar {
    objectName: "AlarmSideBar"
    nGroup: 1
}
