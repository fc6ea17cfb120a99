import QtQuick 2.15
import Glent 1.0
import "Preferences"

// The preferences bar, opened by a tap on the logo: a row of tabs and the page of the tab shown
// (curTab, which the logo remembers between openings). Every choice is stored as it is made; closing
// the bar stores once more.
CenterExpandBar {
    id: bar
    objectName: "PreferencesBar"

    property int curTab: 0
    readonly property bool rtl: Qt.locale(Langpack.locale).textDirection === Qt.RightToLeft
    // Rebuilt with every language change (the titles are bindings on the pack).
    readonly property var tabs: {
        var t = [];
        t.push({ title: Langpack.barPreferencesTabLanguageTitle, page: "Preferences/LanguageSettings.qml" });
        if (!Global.android && !Global.ios)
            t.push({ title: Langpack.barPreferencesTabCursorTitle, page: "Preferences/CursorSettings.qml" });
        t.push({ title: Langpack.barPreferencesTabSkinTitle, page: "Preferences/SkinSettings.qml" });
        t.push({ title: Langpack.barPreferencesTabProjectTitle, page: "Preferences/ProjectSettings.qml" });
        if (Global.hasAA)
            t.push({ title: Langpack.barPreferencesTabGraphicsTitle, page: "Preferences/GraphicsTab.qml" });
        t.push({ title: Langpack.barPreferencesTabSipTitle, page: "Preferences/SipSettings.qml" });
        return t;
    }
    readonly property int shownTab: Math.max(0, Math.min(curTab, tabs.length - 1))

    caption: Langpack.barPreferencesTitle
    onClosed: Global.saveSettings()

    Flickable {
        id: tabStrip
        objectName: "preferencesTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: uiSettings.nd
        anchors.rightMargin: uiSettings.nd + uiSettings.sh
        height: tabRow.height
        contentWidth: Math.max(width, tabRow.width)
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        LayoutMirroring.enabled: bar.rtl
        LayoutMirroring.childrenInherit: true

        Row {
            id: tabRow
            anchors.left: parent.left
            spacing: uiSettings.nd * 2
            Repeater {
                model: bar.tabs
                Text {
                    objectName: "preferencesTab"
                    text: modelData.title
                    textFormat: Text.PlainText
                    color: index === bar.shownTab ? Skin.preferencesBarSelectedTabName : Skin.preferencesBarTabName
                    font.pixelSize: uiSettings.btm
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -uiSettings.nb
                        onClicked: bar.curTab = index
                    }
                }
            }
        }
    }

    Rectangle {
        id: divider
        anchors.top: tabStrip.bottom
        anchors.topMargin: uiSettings.nb
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: uiSettings.nd
        height: 1
        color: Skin.preferencesBarSectionDivider
    }

    Loader {
        id: page
        objectName: "preferencesPage"
        anchors.top: divider.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: uiSettings.nd
        source: bar.tabs.length > 0 ? bar.tabs[bar.shownTab].page : ""
        onLoaded: {
            if (item.dynBarsContainer !== undefined)
                item.dynBarsContainer = Qt.binding(function () { return bar.parent; });
            if (item.rtl !== undefined)
                item.rtl = Qt.binding(function () { return bar.rtl; });
        }
    }
}
