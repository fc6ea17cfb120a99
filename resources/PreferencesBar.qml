import QtQuick 2.15
import Glent 1.0

// The preferences bar, opened by a tap on the logo: a row of tabs (the tab shown is curTab, which the
// logo remembers between openings). Settings are written back when it closes.
CenterExpandBar {
    id: bar
    objectName: "PreferencesBar"

    property int curTab: 0
    readonly property var tabs: [
        Langpack.barPreferencesTabLanguageTitle,
        Langpack.barPreferencesTabCursorTitle,
        Langpack.barPreferencesTabSkinTitle,
        Langpack.barPreferencesTabProjectTitle,
        Langpack.barPreferencesTabGraphicsTitle
    ]

    caption: Langpack.barPreferencesTitle
    onClosed: Global.saveSettings()

    Row {
        id: tabRow
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: uiSettings.nd
        Repeater {
            model: bar.tabs
            Text {
                text: modelData
                textFormat: Text.PlainText
                color: index === bar.curTab ? Skin.preferencesBarSelectedTabName : Skin.preferencesBarTabName
                font.pixelSize: uiSettings.btm
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -uiSettings.nb
                    onClicked: bar.curTab = index
                }
            }
        }
    }

    Rectangle {
        anchors.top: tabRow.bottom
        anchors.topMargin: uiSettings.nb
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: uiSettings.nd
        height: 1
        color: Skin.preferencesBarSectionDivider
    }
}
