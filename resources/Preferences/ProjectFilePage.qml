import QtQuick 2.15
import Qt.labs.folderlistmodel 2.12

// Project page: a project file chosen from a folder list (folders to walk into, project files to
// pick). The choice is handed over as a URL; Global decodes it to a local path.
Item {
    id: page
    property bool rtl: false
    property Item dynBarsContainer: null
    property url chosen: Global.projectFile().length > 0 ? "file://" + Global.projectFile() : ""
    readonly property bool valid: chosen.toString().length > 0

    function saveSettings() { Global.setProjectFile(chosen.toString()); }

    FolderListModel {
        id: folder
        folder: page.chosen.toString().length > 0
                ? page.chosen.toString().replace(/\/[^\/]*$/, "") : "file:///"
        nameFilters: ["*.vrp", "*.zip"]
        showDirsFirst: true
        showDotAndDotDot: true
        showHidden: false
    }

    Text {
        id: label
        anchors.top: parent.top
        width: parent.width
        text: Langpack.barPreferencesTabProjectLabelFilePath
        textFormat: Text.PlainText
        color: Skin.cm
        font.pixelSize: uiSettings.btm
    }

    ListView {
        id: files
        objectName: "fileList"
        anchors.top: label.bottom
        anchors.topMargin: uiSettings.nb
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: folder
        LayoutMirroring.enabled: page.rtl
        LayoutMirroring.childrenInherit: true
        delegate: Text {
            width: files.width
            height: uiSettings.b / 2.5
            verticalAlignment: Text.AlignVCenter
            text: (fileIsDir ? "\u25B8 " : "") + fileName
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: fileURL === page.chosen ? Skin.preferencesBarSelectedTabName : Skin.cm
            font.pixelSize: uiSettings.btm
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (fileIsDir)
                        folder.folder = fileName === ".." ? folder.parentFolder : fileURL;
                    else
                        page.chosen = fileURL;
                }
            }
        }
    }
}
