import QtQuick 2.15

// The skin tab: the three built-in skins.
Item {
    property bool rtl: false
    readonly property var skins: [
        { url: "qrc:/Skins/DefaultData.qml", title: Langpack.applicationSkinDefault },
        { url: "qrc:/Skins/LightData.qml", title: Langpack.applicationSkinLight },
        { url: "qrc:/Skins/WhiteData.qml", title: Langpack.applicationSkinWhite }
    ]

    SettingsList {
        objectName: "skinList"
        anchors.fill: parent
        rtl: parent.rtl
        model: skins.map(function (s) { return { text: s.title, selected: s.url === Global.skin }; })
        onChosen: Global.skin = skins[index].url
    }
}
