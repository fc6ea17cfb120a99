import QtQuick 2.15
import Glent 1.0

// The door-panel tab: which of the project's panels this one is. Choosing another registers its
// intercom account at once. A project without panels shows a line saying so.
Item {
    property bool rtl: false

    StringIdListModel {
        id: panels
        Component.onCompleted: fill()
    }
    // The "none" entry is in the current language.
    Connections {
        target: Global
        function onLanguageChanged() { panels.fill(); }
    }

    readonly property var entries: {
        var rows = [];
        var cells = panels.list;
        for (var i = 0; i < cells.length; ++i)
            rows.push({ id: cells[i].id, text: cells[i].label, selected: cells[i].id === panels.selectedId });
        return rows;
    }
    readonly property bool hasPanels: entries.length > 1

    SettingsList {
        objectName: "panelList"
        anchors.fill: parent
        visible: parent.hasPanels
        rtl: parent.rtl
        model: parent.hasPanels ? parent.entries : []
        onChosen: panels.selectedId = parent.entries[index].id
    }
    Text {
        objectName: "noPanelsText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: !parent.hasPanels
        text: Langpack.barPreferencesTabSipLabelNoPanels
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: parent.rtl ? Text.AlignRight : Text.AlignLeft
        color: Skin.cm
        font.pixelSize: uiSettings.btm
    }
}
