import QtQuick 2.15
import "GlentControls"

// Top bar: home, the path of locations down to the shown one (the last one lit), the aspect
// switch while the location has several, and back. The scene sets "nodes" and "hasAspects".
Item {
    id: nav
    objectName: "NavigationBar"

    // Location identifiers from the root to the shown location.
    property var nodes: []
    property bool hasAspects: false

    height: uiSettings.b / 2 + 2 * uiSettings.nb
    opacity: Global.ctrlsOpacity * (project ? project.navOpacity : 1)

    Row {
        anchors.left: parent.left
        anchors.leftMargin: uiSettings.fl
        anchors.verticalCenter: parent.verticalCenter
        spacing: uiSettings.nb

        Button {
            objectName: "homeButton"
            text: "\u2302"
            fontSize: uiSettings.btb
            onClicked: if (project) project.setRoot()
        }

        Repeater {
            model: nav.nodes
            Button {
                objectName: "locationButton"
                text: project ? project.locationName(modelData) : ""
                textColor: index === nav.nodes.length - 1 ? Skin.navButtonTextPressed : Skin.navButtonTextUnpressed
                highlighted: index === nav.nodes.length - 1
                onClicked: if (project) project.changeLocation(modelData)
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: uiSettings.fr
        anchors.verticalCenter: parent.verticalCenter
        spacing: uiSettings.nb

        Button {
            objectName: "aspectButton"
            text: "\u27F3"
            fontSize: uiSettings.btb
            visible: nav.hasAspects
            onClicked: if (project) project.nextAspect()
        }

        Button {
            objectName: "backButton"
            text: "\u2190"
            fontSize: uiSettings.btb
            onClicked: if (project) project.back()
        }
    }
}
