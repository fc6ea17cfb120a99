import QtQuick 2.15
import Glent 1.0

// The side bars: one line per bar in its column, top to bottom. A new bar is a file deriving from
// SideExpandBar.qml (object name and group number) and one line here; the group's binding finds it
// by its object name.
EngGroupManager {
    id: manager
    objectName: "EngGroupManager"
    opacity: Global.ctrlsOpacity

    // The scene shows labels while the exclusive bar asks for them.
    readonly property bool showLabels: monopoly !== null && monopoly.showLabels === true

    Column {
        id: leftSideBars
        objectName: "leftSideBars"
        anchors.left: parent.left
        anchors.top: parent.top
        width: parent.width / 2
        spacing: uiSettings.sd

        LightSideScenesBar { side: "left" }
        AccessGroupSideBar { side: "left" }
        MechanicsSideBar { side: "left" }
        HandlingSideBar { side: "left" }
        AlarmSideBar { side: "left" }
    }

    Column {
        id: rightSideBars
        objectName: "rightSideBars"
        anchors.right: parent.right
        anchors.top: parent.top
        width: parent.width / 2
        spacing: uiSettings.sd

        ClimateSideBar { side: "right" }
        WaterSideBar { side: "right" }
        MultiroomSideBar { side: "right" }
    }

    // The controls of every location shown learn which group is exclusive.
    Connections {
        target: project
        ignoreUnknownSignals: true
        function onCurLocChanged() {
            if (project && project.current < 4294967295)
                manager.locationChanged(project.current);
        }
    }
}
