import QtQuick 2.15
import Glent 1.0

// Base of the side bars: a panel at the left or right screen edge whose width follows its state
// (collapsed: the coloured start stripe only; expanded; exclusive with a stop stripe; ...). Swipes
// over the bar and over the capture strip beside it widen or narrow it; a tap on the strip of a
// collapsed bar expands it. A family's bar derives from this file and puts its controls inside.
EngineryGroup {
    id: bar

    property color sideStopColor: uiSettings.groupColors[nGroup] !== undefined ? uiSettings.groupColors[nGroup]
                                                                              : Skin.subgineryCommonColor
    // The scene shows this group's labels while the bar is exclusive.
    property bool showLabels: false
    readonly property bool onRight: side === "right"
    // The family's controls go into the content item, which fades while the bar changes width.
    default property alias content: childrenContainer.data

    collapsedWidth: uiSettings.sf
    expandedWidth: uiSettings.spw
    monopolyWidth: expandedWidth + uiSettings.sm
    superWidth: monopolyWidth + 50
    height: uiSettings.sph
    x: onRight && parent ? parent.width - width : 0
    visible: active && nState !== EngGroupStates.HIDDEN
    Component.onCompleted: width = stateWidth(nState)

    // Takes presses on the bar so that its moves reach the swipe recogniser.
    MouseArea {
        id: barArea
        objectName: "barArea"
        anchors.fill: parent
    }

    Rectangle {
        id: childrenContainer
        objectName: "childrenContainer"
        anchors.fill: parent
        anchors.leftMargin: bar.onRight ? 0 : bar.collapsedWidth
        anchors.rightMargin: bar.onRight ? bar.collapsedWidth : 0
        color: Skin.sideBarBackground
        clip: true
        visible: bar.width > bar.collapsedWidth
    }

    // Start stripe at the screen edge: all that shows of a collapsed bar.
    Rectangle {
        objectName: "startStripe"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        x: bar.onRight ? bar.width - width : 0
        width: bar.collapsedWidth
        color: bar.sideStopColor
    }

    // Stop stripe on the open side, from the exclusive state up.
    Rectangle {
        objectName: "stopStripe"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        x: bar.onRight ? 0 : bar.width - width
        width: Math.max(2, bar.collapsedWidth / 3)
        color: bar.sideStopColor
        visible: bar.nState >= EngGroupStates.EXCLUSIVE
    }

    // Capture strip beside the bar, over the scene.
    MouseArea {
        id: ma2
        objectName: "ma2"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        x: bar.onRight ? -width : bar.width
        width: uiSettings.sz
        onClicked: {
            if (bar.nState === EngGroupStates.COLLAPSED)
                bar.askNewState(bar, EngGroupStates.EXPANDED);
        }

        // Points away from the edge while the bar is narrow; fades as the bar widens.
        Canvas {
            id: triangle
            width: uiSettings.sv
            height: 2 * uiSettings.sv
            anchors.verticalCenter: parent.verticalCenter
            x: bar.onRight ? parent.width - width : 0
            opacity: Math.max(0, Math.min(1, 1 - (bar.width - bar.collapsedWidth)
                                          / Math.max(1, bar.expandedWidth - bar.collapsedWidth)))
            visible: opacity > 0
            onPaint: {
                var ctx = getContext("2d");
                ctx.reset();
                ctx.fillStyle = bar.sideStopColor;
                ctx.beginPath();
                if (bar.onRight) {
                    ctx.moveTo(width, 0);
                    ctx.lineTo(0, height / 2);
                    ctx.lineTo(width, height);
                } else {
                    ctx.moveTo(0, 0);
                    ctx.lineTo(width, height / 2);
                    ctx.lineTo(0, height);
                }
                ctx.closePath();
                ctx.fill();
            }
            Connections {
                target: bar
                function onSideStopColorChanged() { triangle.requestPaint(); }
                function onSideChanged() { triangle.requestPaint(); }
            }
        }
    }
}
