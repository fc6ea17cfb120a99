import QtQuick 2.15

// The graphics tab: anti-aliasing of the scheme.
Item {
    property bool rtl: false

    SettingsList {
        objectName: "graphicsList"
        anchors.fill: parent
        rtl: parent.rtl
        model: [{ text: Langpack.barPreferencesTabGraphicsLabelUseAntialiasing, selected: Global.useAA }]
        onChosen: Global.useAA = !Global.useAA
    }
}
