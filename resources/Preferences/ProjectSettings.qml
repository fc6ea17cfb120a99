import QtQuick 2.15
import "../GlentControls"

// The project tab: where the building comes from (built-in demo, controller, cloud, file), the page
// of the chosen source and the load button, which hands the page's choice to Global.
Item {
    id: tab
    objectName: "projectSettings"

    property bool rtl: false
    // Where the entry bars of the pages open (the container of the centre bars).
    property Item dynBarsContainer: null
    readonly property var types: [
        { id: "embedded", title: Langpack.applicationProjectLoadingTypeEmbedded, page: "ProjectEmbeddedPage.qml" },
        { id: "server", title: Langpack.applicationProjectLoadingTypeServer, page: "ProjectServerPage.qml" },
        { id: "cloud", title: Langpack.applicationProjectLoadingTypeCloud, page: "ProjectCloudPage.qml" },
        { id: "file", title: Langpack.applicationProjectLoadingTypeFile, page: "ProjectFilePage.qml" }
    ].filter(function (t) { return t.id !== "file" || !Global.ios; })
    property int current: Math.max(0, types.map(function (t) { return t.id; }).indexOf(Global.projectType()))
    readonly property Item page: pageLoader.item

    function load() {
        if (page && page.valid)
            page.saveSettings();
    }

    SettingsList {
        id: typeList
        objectName: "projectTypeList"
        anchors.top: parent.top
        anchors.bottom: loadButton.top
        anchors.bottomMargin: uiSettings.nd
        // The source list stands at the side the language reads from.
        x: tab.rtl ? parent.width - width : 0
        width: parent.width / 3
        rtl: tab.rtl
        model: types.map(function (t, i) { return { text: t.title, selected: i === tab.current }; })
        onChosen: tab.current = index
    }

    Loader {
        id: pageLoader
        objectName: "projectPage"
        anchors.top: parent.top
        anchors.bottom: loadButton.top
        anchors.bottomMargin: uiSettings.nd
        x: tab.rtl ? 0 : typeList.width + uiSettings.nd
        width: parent.width - typeList.width - uiSettings.nd
        source: types[tab.current].page
        onLoaded: {
            item.rtl = Qt.binding(function () { return tab.rtl; });
            item.dynBarsContainer = Qt.binding(function () { return tab.dynBarsContainer; });
        }
    }

    Button {
        id: loadButton
        objectName: "projectLoadButton"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: Langpack.barPreferencesTabProjectButtonLoad
        enabled: tab.page !== null && tab.page.valid
        opacity: enabled ? 1 : 0.4
        onClicked: tab.load()
    }
}
