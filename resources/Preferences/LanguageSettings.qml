import QtQuick 2.15

// The language tab: every language named in its own script; a tap switches at once.
Item {
    property bool rtl: false
    readonly property var languages: [
        { id: "ar", name: "العربية" },
        { id: "zh", name: "中文" },
        { id: "en", name: "English" },
        { id: "fa", name: "فارسی" },
        { id: "ru", name: "Русский" }
    ]

    SettingsList {
        objectName: "languageList"
        anchors.fill: parent
        rtl: parent.rtl
        model: languages.map(function (l) { return { text: l.name, selected: l.id === Global.language }; })
        onChosen: Global.language = languages[index].id
    }
}
