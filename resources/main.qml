import QtQuick 2.15
import Glent 1.0

GlentWindow {
    id: root
    objectName: "Interface"
    title: "Glent"
    color: Skin.applicationBackgroundColor

    // The view hides the interface while a scene animation runs.
    signal hide(bool bHide)
    // Forwarded from the events bar: show that object's location.
    signal showEngObj(variant obj)

    property bool interfaceHidden: false
    // A new project starts with every side bar expanded and no group exclusive.
    property QtObject shownProject: project
    onShownProjectChanged: sideBars.clearStates()
    // Controller link (or demo mode) and network both up: the controls are shown.
    readonly property bool linkUp: (vrexConnected || demo) && (netConnected || demo)

    onHide: {
        interfaceHidden = bHide;
    }
    onBackPressed: {
        if (lockArea.visible)
            return;
        if (Global.cExpBar)
            Global.cExpBar.navClose();
        else if (project)
            project.back();
    }
    onWidthChanged: uiSettings.lw = width / 2
    onHeightChanged: ui.calculate(width, height)
    onLinkUpChanged: {
        // Set here, not bound: a binding could be updated after this handler ran.
        ctrlsFade.to = linkUp ? 1 : 0;
        ctrlsFade.restart();
    }
    Component.onCompleted: {
        uiSettings.lw = width / 2;
        ui.calculate(width, height);
    }

    NumberAnimation {
        id: ctrlsFade
        target: Global
        property: "ctrlsOpacity"
        duration: 500
    }

    Mnemo {
        id: mnemo
        objectName: "Mnemo"
        anchors.fill: parent
        enabled: !Global.gestLock && !eventsBar.moving
        ctrlsOpacity: Global.ctrlsOpacity
        onPlayTouch: Audio.playTouch()
    }

    // Labels over the scene, shown while the interface is up, the controls are live and the
    // exclusive side bar asks for labels.
    LabelsContainer {
        id: labels
        objectName: "LabelsContainer"
        anchors.fill: parent
        mnemo: mnemo
        visible: !root.interfaceHidden && root.linkUp && sideBars.showLabels
    }
    // Labels belong to the exclusive group: they go when it stops being exclusive.
    Connections {
        target: sideBars
        function onMonopolyChanged(group) {
            if (!group)
                labels.clearLabels();
        }
    }

    // Stacked above the scene as their parts arrive, in this order: LabelsContainer
    // ("LabelsContainer"), DoorBarsContainer.qml ("DoorBarsContainer"), NavigationBar.qml
    // ("NavigationBar"), VrelLogo ("logo"), GlentStatusBar.qml ("StatusBar"), WidgetsArea
    // ("widgetsArea"), EngineryGroupsManager.qml ("EngGroupManager").

    DoorBarsContainer {
        id: doorBars
        hidden: root.interfaceHidden
    }

    NavigationBar {
        id: navigationBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    VrelLogo {
        id: logo
        objectName: "logo"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: uiSettings.nb
        anchors.bottomMargin: Math.round(uiSettings.nb / 2)
        height: uiSettings.ul
        serverConnected: vrexConnected || demo
        netActive: netConnected || demo

        // Blinks while the controller or the network is missing.
        SequentialAnimation on opacity {
            running: !root.linkUp
            loops: Animation.Infinite
            onRunningChanged: {
                if (!running)
                    logo.opacity = 1;
            }
            NumberAnimation { from: 1; to: 0; duration: 1000 }
        }

        MouseArea {
            objectName: "logoArea"
            anchors.fill: parent
            onClicked: logo.clicked()
            onPressed: logo.lpressed()
            onReleased: logo.released()
            onCanceled: logo.canceled()
            // A hold is not a tap: no click after it.
            onPressAndHold: {}
        }
    }

    GlentStatusBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Math.round(uiSettings.nb / 2)
        rightReserve: logo.width + uiSettings.nb
    }

    // Dashboard tiles of the current view; they fade with the controls.
    WidgetsArea {
        objectName: "widgetsArea"
        anchors.fill: parent
        opacity: Global.ctrlsOpacity
    }

    EngineryGroupsManager {
        id: sideBars
        anchors.fill: parent
        anchors.topMargin: navigationBar.height
        // The status bar keeps the bottom edge.
        anchors.bottomMargin: uiSettings.b
        demoText: demoText
        // The labels belong to the exclusive group: they go when no group is exclusive any more.
        onMonopolyChanged: {
            if (!group)
                labels.clearLabels();
        }
    }

    Item {
        id: centerBars
        objectName: "CenterBarContainer"
        anchors.fill: parent
    }

    EventsBar {
        id: eventsBar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above the status bar.
        anchors.bottomMargin: uiSettings.b
        onShowEngObj: root.showEngObj(obj)
    }

    MessageBar {
        id: demoText
    }

    LoadingCltr {
        objectName: "progressBar"
    }

    MsgDialog {
        objectName: "msgDlg"
    }

    // Blocks all input while the view has hidden the interface.
    MouseArea {
        id: lockArea
        anchors.fill: parent
        visible: root.interfaceHidden
    }
}
