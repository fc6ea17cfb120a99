import QtQuick 2.15
import Glent 1.0

// The cursor tab: show or hide the mouse cursor.
Item {
    property bool rtl: false

    SettingsList {
        objectName: "cursorList"
        anchors.fill: parent
        rtl: parent.rtl
        model: [{ text: Langpack.barPreferencesTabCursorLabelShowCursor,
                  selected: Global.showCursor === CoreOptions.CURSOR_VISIBLE }]
        onChosen: Global.showCursor = Global.showCursor === CoreOptions.CURSOR_VISIBLE
                  ? CoreOptions.CURSOR_HIDDEN : CoreOptions.CURSOR_VISIBLE
    }
}
