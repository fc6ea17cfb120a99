import QtQuick 2.15
import "GlentControls"

// Side bar of the lighting group of the shown location: switches all its lights on or off and
// keeps two scenes. A tap on a scene button recalls the scene, a hold stores the lights as they
// are into it. The buttons light up with the group's state: all on, all off, and the scene the
// lights match. The scene buttons show from the exclusive width on, where the light labels show
// too. The native binding connects to the signals and sends the group's flags through update().
SideExpandBar {
    id: bar
    objectName: "LightSideScenesBar"
    nGroup: 4
    showLabels: true

    signal lightOn()
    signal lightOff()
    signal saveScene(int n)
    signal loadScene(int n)
    signal update(bool bAllOn, bool bAllOff, bool bScene1, bool bScene2)

    property bool allOn: false
    property bool allOff: false
    property bool scene1: false
    property bool scene2: false

    onUpdate: {
        allOn = bAllOn;
        allOff = bAllOff;
        scene1 = bScene1;
        scene2 = bScene2;
    }
    onSaveScene: Audio.playConfirm()

    readonly property int gap: uiSettings.sd
    readonly property int column: expandedWidth - collapsedWidth
    readonly property int buttonHeight: (height - 3 * gap) / 2

    Column {
        objectName: "switches"
        x: bar.gap
        y: bar.gap
        spacing: bar.gap

        SideBarIconButton {
            objectName: "allOnButton"
            width: bar.column - 2 * bar.gap
            height: bar.buttonHeight
            icon: "image://glent/Lighting/LampOn.svg"
            highlighted: bar.allOn
            onClicked: bar.lightOn()
        }
        SideBarIconButton {
            objectName: "allOffButton"
            width: bar.column - 2 * bar.gap
            height: bar.buttonHeight
            icon: "image://glent/Lighting/LampOff.svg"
            highlighted: bar.allOff
            onClicked: bar.lightOff()
        }
    }

    Column {
        objectName: "scenes"
        x: bar.column
        y: bar.gap
        spacing: bar.gap
        visible: bar.width >= bar.monopolyWidth - 1

        Repeater {
            model: 2
            SideBarIconButton {
                objectName: "scene" + (index + 1) + "Button"
                width: bar.monopolyWidth - bar.expandedWidth - bar.gap
                height: bar.buttonHeight
                icon: "image://glent/Lighting/Scene.svg"
                badge: String(index + 1)
                highlighted: index === 0 ? bar.scene1 : bar.scene2
                onClicked: bar.loadScene(index)
                onHeld: bar.saveScene(index)
            }
        }
    }
}
