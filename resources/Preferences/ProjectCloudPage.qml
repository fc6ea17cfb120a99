import QtQuick 2.15

// Project page: the cloud project identifier. Stored as its twelve digits, shown as 0000-0000-0000.
Item {
    id: page
    property bool rtl: false
    property Item dynBarsContainer: null
    property string digits: {
        var d = Global.projectCloud().replace(/-/g, "");
        return /^[0-9]{12}$/.test(d) ? d : "000000000000";
    }
    readonly property string shown: digits.slice(0, 4) + "-" + digits.slice(4, 8) + "-" + digits.slice(8, 12)
    readonly property bool valid: /^[0-9]{12}$/.test(digits)
    property Item entryBar: null

    function saveSettings() { Global.setProjectCloud(digits); }

    Column {
        anchors.fill: parent
        spacing: uiSettings.nd
        LayoutMirroring.enabled: page.rtl
        LayoutMirroring.childrenInherit: true

        Text {
            width: parent.width
            text: Langpack.barPreferencesTabProjectLabelCloud
            textFormat: Text.PlainText
            color: Skin.cm
            font.pixelSize: uiSettings.btm
        }
        KeyboardValue {
            objectName: "cloudId"
            anchors.left: parent.left
            text: page.shown
            onTapped: {
                if (page.entryBar || !page.dynBarsContainer)
                    return;
                var component = Qt.createComponent("qrc:/VCloudKeyboard.qml");
                var bar = component.createObject(page.dynBarsContainer);
                if (!bar) {
                    console.warn("Cannot open the identifier bar", component.errorString());
                    return;
                }
                page.entryBar = bar;
                bar.setCloudId(page.digits);
                bar.done.connect(function () { page.digits = bar.digits(); bar.close(); });
                bar.closed.connect(function () { page.entryBar = null; bar.destroy(); });
                bar.open();
            }
        }
    }
}
