import QtQuick 2.15
import Glent 1.0

// Base of every centre pop-up bar: a dimmed backdrop over the whole screen and a workspace that
// widens from the centre when the bar opens ("expanded") and narrows away when it closes
// ("collapsed"). A bar set as switchTarget opens once this one has closed.
ExpandBar {
    id: bar

    property string caption: ""
    property color bgColor: Skin.centerExpandBarBackground
    property color wsColor: Skin.centerExpandBarWorkspace
    property real bgOpacity: 0.8
    property real wsOpacity: 1.0
    property color sideStopColor: "transparent"
    property real sideStopWidth: uiSettings.b / 10
    property real wsWidth: Math.max(0, width - uiSettings.fl - uiSettings.fr)
    property real wsHeight: Math.max(0, height - uiSettings.ft - uiSettings.fb)
    property bool screenWakeLock: false
    property Item switchTarget: null
    property var prevBar: null
    // Children of a bar go into its workspace.
    default property alias content: contentArea.data
    readonly property alias workspace: workspace

    signal opened()
    signal closed()
    signal btnClosed()

    function navClose() {
        close();
    }

    anchors.fill: parent
    visible: false
    opacity: Global.ctrlsOpacity

    states: [
        State { name: "expanded" },
        State { name: "collapsed" }
    ]

    onStateChanged: {
        if (state === "expanded") {
            collapseAnimation.stop();
            expandAnimation.restart();
        } else if (state === "collapsed") {
            expandAnimation.stop();
            collapseAnimation.restart();
        }
    }

    onVisibleChanged: {
        if (!screenWakeLock)
            return;
        if (visible)
            Global.fwLock();
        else
            Global.sdfwLock();
    }

    SequentialAnimation {
        id: expandAnimation
        ScriptAction {
            script: {
                if (Global.cExpBar !== bar)
                    bar.prevBar = Global.cExpBar;
                Global.cExpBar = bar;
                bar.visible = true;
            }
        }
        NumberAnimation {
            target: workspace
            property: "width"
            to: bar.wsWidth
            duration: 500
            easing.type: Easing.InOutCubic
        }
        ScriptAction {
            script: {
                closeButton.visible = true;
                awayProcessor.hold(bar);
            }
        }
        PauseAnimation { duration: 1 }
        NumberAnimation {
            target: contentLayer
            property: "opacity"
            to: 1
            duration: 500
        }
        ScriptAction { script: bar.opened() }
    }

    SequentialAnimation {
        id: collapseAnimation
        ScriptAction {
            script: {
                contentLayer.opacity = 0;
                // Each open bar holds the inactivity lock for itself: bars closed in any order
                // keep it until the last one closes (a destroyed bar lets go by itself).
                awayProcessor.release(bar);
                closeButton.visible = false;
            }
        }
        NumberAnimation {
            target: workspace
            property: "width"
            to: 0
            duration: 500
            easing.type: Easing.InOutCubic
        }
        ScriptAction {
            script: {
                if (Global.cExpBar === bar)
                    Global.cExpBar = bar.prevBar;
                bar.prevBar = null;
                bar.visible = false;
                if (bar.switchTarget) {
                    var target = bar.switchTarget;
                    bar.switchTarget = null;
                    target.open();
                }
            }
        }
        PauseAnimation { duration: 1 }
        ScriptAction { script: bar.closed() }
    }

    // Swallows input so nothing behind the bar reacts.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: bar.bgColor
        opacity: bar.bgOpacity
    }

    Rectangle {
        id: workspace
        anchors.centerIn: parent
        width: 0
        height: bar.wsHeight
        color: bar.wsColor
        opacity: bar.wsOpacity
        clip: true

        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: bar.sideStopWidth
            color: bar.sideStopColor
        }

        Item {
            id: contentLayer
            anchors.centerIn: parent
            width: bar.wsWidth
            height: bar.wsHeight
            opacity: 0

            Text {
                id: captionText
                objectName: "captionText"
                anchors.top: parent.top
                anchors.topMargin: uiSettings.nd
                anchors.horizontalCenter: parent.horizontalCenter
                text: bar.caption
                // Captions can be names from the project (a door panel's title).
                textFormat: Text.PlainText
                visible: text.length > 0
                color: Skin.centerExpandBarText
                font.pixelSize: uiSettings.btb
            }

            Item {
                id: contentArea
                anchors.fill: parent
                anchors.topMargin: captionText.visible ? captionText.height + 2 * uiSettings.nd : 0
            }
        }

        // Close button (top right of the workspace).
        Item {
            id: closeButton
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: uiSettings.nb
            width: uiSettings.sh
            height: width
            visible: false

            Image {
                anchors.fill: parent
                source: "image://glent/Close.svg"
                sourceSize.width: width
                sourceSize.height: height
                opacity: closeArea.pressed ? 0.5 : 1
            }

            MouseArea {
                id: closeArea
                anchors.fill: parent
                anchors.margins: -uiSettings.nb
                onClicked: {
                    bar.close();
                    bar.btnClosed();
                }
            }
        }
    }
}
