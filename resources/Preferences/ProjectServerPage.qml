import QtQuick 2.15

// Project page: the controller's address and port, each edited on its entry bar. The stored password
// is never shown or read back; an empty password keeps it.
Item {
    id: page
    property bool rtl: false
    property Item dynBarsContainer: null
    property string host: Global.projectServerHost()
    property int port: Global.projectServerPort()
    readonly property bool valid: /^([0-9]{1,3}\.){3}[0-9]{1,3}$/.test(host) && port >= 1 && port <= 65535
    property Item entryBar: null

    function saveSettings() { Global.setProjectServer(host, port, ""); }

    function openBar(file, fill, take) {
        if (entryBar || !dynBarsContainer)
            return;
        var component = Qt.createComponent("qrc:/" + file);
        var bar = component.createObject(dynBarsContainer);
        if (!bar) {
            console.warn("Cannot open", file, component.errorString());
            return;
        }
        entryBar = bar;
        fill(bar);
        bar.done.connect(function () { take(bar); bar.close(); });
        bar.closed.connect(function () { page.entryBar = null; bar.destroy(); });
        bar.open();
    }

    Column {
        anchors.fill: parent
        spacing: uiSettings.nd
        LayoutMirroring.enabled: page.rtl
        LayoutMirroring.childrenInherit: true

        Text {
            width: parent.width
            text: Langpack.barPreferencesTabProjectLabelServerHost
            textFormat: Text.PlainText
            color: Skin.cm
            font.pixelSize: uiSettings.btm
        }
        KeyboardValue {
            objectName: "serverHost"
            anchors.left: parent.left
            text: page.host
            onTapped: page.openBar("IpKeyboard.qml", function (b) { b.setHost(page.host); },
                                   function (b) { page.host = b.ip(); })
        }
        Text {
            width: parent.width
            text: Langpack.barPreferencesTabProjectLabelServerPort
            textFormat: Text.PlainText
            color: Skin.cm
            font.pixelSize: uiSettings.btm
        }
        KeyboardValue {
            objectName: "serverPort"
            anchors.left: parent.left
            text: String(page.port)
            onTapped: page.openBar("PortKeyboard.qml", function (b) { b.setPort(page.port); },
                                   function (b) { page.port = parseInt(b.data, 10); })
        }
    }
}
