import QtQuick 2.15
import "GlentControls"

// The event journal: one line per object with an event, newest first, at most three lines high,
// shown while not empty. A tap on a line shows its object; the line's acknowledge control
// acknowledges the object's alarm (its kavitate()) once.
Rectangle {
    id: events
    objectName: "EventsBar"

    // The language pack the lines are translated with; a new pack re-translates them.
    property var lang: Langpack
    readonly property alias moving: list.moving
    readonly property int count: entries.count

    signal showEngObj(variant obj)

    // A new event of an object: its line moves to the top with the new text and date.
    function addMessage(object, msgKey, eventDate) {
        if (!object)
            return;
        var i = indexOf(object);
        var entry = { "_object": object, "_key": msgKey, "_text": translate(msgKey), "_date": eventDate,
                      "_visible": true, "_acknowledged": false };
        if (i >= 0) {
            entries.move(i, 0, 1);
            entries.set(0, entry);
        } else {
            entries.insert(0, entry);
        }
    }

    function delMessage(object) {
        var i = indexOf(object);
        if (i >= 0)
            entries.remove(i);
    }

    // Acknowledges every line's alarm and empties the journal.
    function clear() {
        for (var i = 0; i < entries.count; ++i) {
            var o = entries.get(i)._object;
            if (o)
                o.kavitate();
        }
        entries.clear();
    }

    function acknowledge(i) {
        var e = entries.get(i);
        if (!e || e._acknowledged)
            return;
        entries.setProperty(i, "_acknowledged", true);
        if (e._object)
            e._object.kavitate();
    }

    function indexOf(object) {
        for (var i = 0; i < entries.count; ++i) {
            if (entries.get(i)._object === object)
                return i;
        }
        return -1;
    }

    function translate(key) {
        var t = lang ? lang[key] : undefined;
        return (t === undefined || t === null) ? String(key) : String(t);
    }

    onLangChanged: {
        for (var i = 0; i < entries.count; ++i)
            entries.setProperty(i, "_text", translate(entries.get(i)._key));
    }

    width: uiSettings.lw
    height: Math.min(entries.count, 3) * uiSettings.lh
    visible: entries.count > 0
    color: Skin.eventsBarBackground
    opacity: Global.ctrlsOpacity

    ListModel { id: entries }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: Math.max(1, uiSettings.lss)
        color: Skin.eventsBarTopBorder
        z: 1
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        model: entries
        boundsBehavior: Flickable.StopAtBounds

        delegate: Item {
            id: line
            objectName: "eventLine"
            width: list.width
            height: uiSettings.lh

            MouseArea {
                objectName: "eventLineArea"
                anchors.fill: parent
                onClicked: events.showEngObj(model._object)
            }

            Column {
                anchors.left: parent.left
                anchors.leftMargin: uiSettings.lps
                anchors.right: ackButton.left
                anchors.rightMargin: uiSettings.lcs
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: parent.width
                    text: model._object ? model._object.name : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Skin.eventsBarLCT3Color
                    font.pixelSize: uiSettings.lct3
                }
                Text {
                    width: parent.width
                    text: model._text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Skin.eventsBarLCT4Color
                    font.pixelSize: uiSettings.lct4
                }
                Text {
                    width: parent.width
                    text: model._date ? Qt.formatDateTime(model._date, "dd.MM.yyyy hh:mm:ss") : ""
                    textFormat: Text.PlainText
                    color: Skin.eventsBarLCT5Color
                    font.pixelSize: uiSettings.lct5
                }
            }

            Button {
                id: ackButton
                objectName: "ackButton"
                anchors.right: parent.right
                anchors.rightMargin: uiSettings.lcs
                anchors.verticalCenter: parent.verticalCenter
                width: uiSettings.lcw5
                height: uiSettings.lh - 2 * uiSettings.lss - uiSettings.nb
                text: "\u2713"
                fontSize: uiSettings.lct2
                enabled: !model._acknowledged
                opacity: enabled ? 1 : 0.3
                onClicked: events.acknowledge(index)
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Skin.eventsBarDivider
            }
        }
    }
}
