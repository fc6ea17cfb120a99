import QtQuick 2.15
import Glent 1.0

// Door bar: the card just presented at a door, beside the door's point on screen. Green for a valid
// card, red otherwise; a known holder (valid or invalid card) is shown by name and picture, an
// unknown card by its identifier. display(mode) unrolls the bar from the point's side, keeps it up
// for a moment, rolls it back and destroys it. Card texts are shown as plain text.
Item {
    id: bar
    objectName: "DoorBar"

    width: Math.floor(360 * uiSettings.geoScale)
    height: Math.floor(150 * uiSettings.geoScale)

    readonly property color validColor: "#E0239B3A"
    readonly property color invalidColor: "#E0C82828"
    property int status: 2
    property string holderName: ""
    property string cardId: ""
    property string picture: ""
    // 0 right of and below the point, 1 right and above, 2 left and below, 3 left and above.
    property int mode: 0
    readonly property bool fromRight: mode >= 2
    readonly property color barColor: status === 0 ? validColor : invalidColor

    function setInfo(info) {
        if (!info)
            return;
        status = info.Status;
        var names = [];
        if (info.FirstName !== "")
            names.push(info.FirstName);
        if (info.MiddleName !== "")
            names.push(info.MiddleName);
        if (info.LastName !== "")
            names.push(info.LastName);
        holderName = names.join(" ");
        cardId = info.ID;
        picture = info.Picture;
    }

    function display(m) {
        mode = m;
        arc.mode = m;
        unroll.start();
    }

    // The visible part: grows from 0 to the full width on the side of the point.
    Item {
        id: clipper
        objectName: "doorBarClip"
        clip: true
        height: bar.height
        width: 0
        x: bar.fromRight ? bar.width - width : 0

        Item {
            id: content
            width: bar.width
            height: bar.height
            x: -clipper.x

            Rectangle {
                objectName: "doorBarBackground"
                anchors.fill: parent
                color: bar.barColor
                radius: Math.floor(6 * uiSettings.geoScale)
            }

            // The holder's picture. Pictures are not served yet, so the frame stays empty.
            Rectangle {
                id: pictureFrame
                objectName: "doorBarPicture"
                visible: bar.status < 2
                x: Math.floor(12 * uiSettings.geoScale)
                anchors.verticalCenter: parent.verticalCenter
                width: Math.floor(96 * uiSettings.geoScale)
                height: Math.floor(120 * uiSettings.geoScale)
                color: "#40000000"
                border.color: "#C0FFFFFF"
                border.width: 1
                Image {
                    anchors.fill: parent
                    anchors.margins: 2
                    fillMode: Image.PreserveAspectCrop
                    source: ""
                    asynchronous: true
                }
            }

            Text {
                objectName: "doorBarText"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.margins: Math.floor(10 * uiSettings.geoScale)
                x: bar.status < 2 ? pictureFrame.x + pictureFrame.width + Math.floor(12 * uiSettings.geoScale)
                                  : Math.floor(16 * uiSettings.geoScale)
                width: parent.width - x - Math.floor(16 * uiSettings.geoScale)
                text: bar.status < 2 ? bar.holderName : bar.cardId
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                color: "white"
                font.pixelSize: Math.max(10, Math.floor(bar.height * 0.2))
            }

            Tarc {
                id: arc
                objectName: "doorBarArc"
                anchors.fill: parent
                color: "white"
            }
        }
    }

    SequentialAnimation {
        id: unroll
        NumberAnimation {
            target: clipper
            property: "width"
            from: 0
            to: bar.width
            duration: 500
            easing.type: Easing.InOutQuad
        }
        PauseAnimation { duration: 500 }
        NumberAnimation {
            target: clipper
            property: "width"
            from: bar.width
            to: 0
            duration: 500
            easing.type: Easing.InOutQuad
        }
        ScriptAction { script: bar.destroy() }
    }
}
