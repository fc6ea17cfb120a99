import QtQuick 2.15
import Glent 1.0

// The help bar, opened by the help button: the help sections on the left, the page of the chosen one
// on the right. The page text comes from the native side (sectionChanged -> text), which reads only
// the compiled-in help pages.
CenterExpandBar {
    id: bar
    objectName: "HelpBar"

    property string text: ""
    property int curSection: 0
    // Arabic and Persian put the section list on the right.
    readonly property bool rtl: Qt.locale(Langpack.locale).textDirection === Qt.RightToLeft
    readonly property var sections: [
        { title: Langpack.barHelpTabInformationTitle, url: Langpack.barHelpTabInformationUrl },
        { title: Langpack.barHelpTabNavigationTitle, url: Langpack.barHelpTabNavigationUrl },
        { title: Langpack.barHelpTabSidebarsTitle, url: Langpack.barHelpTabSidebarsUrl },
        { title: Langpack.barHelpTabLightingTitle, url: Langpack.barHelpTabLightingUrl },
        { title: Langpack.barHelpTabClimateTitle, url: Langpack.barHelpTabClimateUrl },
        { title: Langpack.barHelpTabSecurityTitle, url: Langpack.barHelpTabSecurityUrl },
        { title: Langpack.barHelpTabAlertsTitle, url: Langpack.barHelpTabAlertsUrl },
        { title: Langpack.barHelpTabCamerasTitle, url: Langpack.barHelpTabCamerasUrl },
        { title: Langpack.barHelpTabDoorphonesTitle, url: Langpack.barHelpTabDoorphonesUrl },
        { title: Langpack.barHelpTabShuttersTitle, url: Langpack.barHelpTabShuttersUrl },
        { title: Langpack.barHelpTabPreferencesTitle, url: Langpack.barHelpTabPreferencesUrl }
    ]

    signal sectionChanged(string sectionPath)

    function showSection(i) {
        curSection = i;
        sectionChanged(sections[i].url);
    }

    caption: Langpack.barHelpTitle
    onOpened: showSection(curSection)

    Flickable {
        id: sectionList
        LayoutMirroring.enabled: bar.rtl
        LayoutMirroring.childrenInherit: true
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: uiSettings.nd
        width: Math.min(parent.width / 3, 320 * uiSettings.geoScale)
        contentHeight: sectionColumn.height
        clip: true

        Column {
            id: sectionColumn
            width: parent.width
            spacing: uiSettings.nb
            Repeater {
                model: bar.sections
                Text {
                    width: sectionColumn.width
                    text: modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: index === bar.curSection ? Skin.helpBarSelectedTabName : Skin.helpBarTabName
                    font.pixelSize: uiSettings.btm
                    MouseArea {
                        anchors.fill: parent
                        onClicked: bar.showSection(index)
                    }
                }
            }
        }
    }

    Rectangle {
        id: divider
        LayoutMirroring.enabled: bar.rtl
        anchors.left: sectionList.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: uiSettings.nd
        width: 1
        color: Skin.helpBarSectionDivider
    }

    Flickable {
        LayoutMirroring.enabled: bar.rtl
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: uiSettings.nd
        contentHeight: page.height
        clip: true

        Text {
            id: page
            objectName: "helpPage"
            width: parent.width
            text: bar.text
            // Help pages are compiled-in content; nothing they name is fetched from outside.
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            color: Skin.centerExpandBarText
            font.pixelSize: uiSettings.bts
        }
    }
}
