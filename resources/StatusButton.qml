import QtQuick 2.15
import Glent 1.0

// One button of the status bar, showing a StatusControl: its picture with the label below, drawn as
// active while the control is active or highlighted; a highlighted control blinks its border.
Item {
    id: button

    // The StatusControl shown (null: an empty button).
    property var control: null
    // Shown instead of the control's picture when set (buttons of the bar itself).
    property url logo: control ? control.logo : ""
    property string label: control ? control.label : ""
    readonly property bool shownActive: control ? (control.active || control.highlight) : false
    readonly property bool highlighted: control ? control.highlight : false
    readonly property alias pressed: area.pressed

    signal tapped()

    width: Math.round(uiSettings.ul * 1.5)
    height: uiSettings.ul

    Rectangle {
        id: frame
        objectName: "frame"
        anchors.fill: parent
        anchors.margins: Math.max(1, uiSettings.nb / 3)
        radius: uiSettings.br / 2
        gradient: button.shownActive || area.pressed ? Skin.buttonGrayBackground : Skin.buttonBlackBackground
        border.width: Math.max(1, uiSettings.bf / 3)
        border.color: button.shownActive ? Skin.buttonBlackBorderHighLight : Skin.buttonBlackBorderNormal
        opacity: 0.92

        SequentialAnimation on border.color {
            running: button.highlighted
            loops: Animation.Infinite
            onRunningChanged: {
                if (!running)
                    frame.border.color = Qt.binding(function() {
                        return button.shownActive ? Skin.buttonBlackBorderHighLight : Skin.buttonBlackBorderNormal;
                    });
            }
            ColorAnimation { to: Skin.buttonBlackBorderHighLight; duration: 200 }
            ColorAnimation { to: Skin.buttonBlackBorderNormal; duration: 200 }
        }
    }

    Image {
        id: picture
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: parent.height * (caption.visible ? 0.1 : 0.2)
        width: Math.round(parent.height * (caption.visible ? 0.48 : 0.6))
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: button.logo
        smooth: true
        asynchronous: false
    }

    Text {
        id: caption
        anchors.top: picture.bottom
        anchors.topMargin: parent.height * 0.03
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: uiSettings.nb / 2
        anchors.rightMargin: uiSettings.nb / 2
        horizontalAlignment: Text.AlignHCenter
        text: button.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        visible: text.length > 0
        color: Skin.statusButtonText
        font.pixelSize: Math.max(8, Math.min(uiSettings.bts, parent.height * 0.22))
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: {
            if (button.control)
                button.control.clicked();
            button.tapped();
        }
        onPressAndHold: {
            if (button.control)
                button.control.holdandpressed();
        }
        onPressed: {
            if (button.control)
                button.control.pressed(mouse.x, mouse.y);
        }
        onPositionChanged: {
            if (button.control)
                button.control.moved(mouse.x, mouse.y);
        }
        onReleased: {
            if (button.control)
                button.control.released(mouse.x, mouse.y);
        }
    }
}
