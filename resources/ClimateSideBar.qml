import QtQuick 2.15
import Glent 1.0

// Side bar of the climate group of the location: the room temperature, and, from the exclusive state
// on, the thermoregulator (target with - / slider / +, on/off, preset, mode, fan speed and louver
// pictures), the fan and heated-floor switches and the history chart button. The native binding
// pushes the room's state into the properties below and fills the option models; the bar's signals
// carry the occupant's requests. Values shown are what the room reports: a request shows at once
// and gives way to the room's answer.
SideExpandBar {
    id: bar
    objectName: "ClimateSideBar"
    nGroup: 2
    showLabels: true

    // Pushed by the binding.
    property real currentTemperature: 0
    property bool currentTmpConsistency: false
    property bool fanIsOn: false
    property bool heatedFloorIsOn: false
    property bool thermoregulatorIsOn: false
    property real thermoTarget: 25
    property bool thermoTargetConsistency: false
    property bool hasTemperature: false
    property bool hasThermoregulators: false
    property bool hasFans: false
    property bool hasHeatedFloors: false
    property bool targetTmpVisible: false
    property real tmpMin: 5
    property real tmpMax: 35
    property real tmpStep: 0.5
    property bool showThermoregPreset: false
    property bool showThermoregMode: false
    property bool showThermoregFan: false
    property bool showThermoregLouver: false
    property int currentPreset: -1
    property int currentMode: -1
    property int currentFan: -1
    property int currentLouver: -1

    signal newTmp(real t)
    signal newPreset(int value)
    signal newMode(int value)
    signal newFan(int value)
    signal newLouver(int value)
    signal fan()
    signal heatedFloor()
    signal thermoreg()
    signal showGraph()

    function modelOf(name) {
        switch (String(name)) {
        case "preset": return presetModel;
        case "mode": return modeModel;
        case "fan": return fanModel;
        case "louver": return louverModel;
        }
        return null;
    }
    function clearModel(mdlName) {
        var m = modelOf(mdlName);
        if (m)
            m.clear();
    }
    function addToModel(mdlName, id, url) {
        var m = modelOf(mdlName);
        if (m)
            m.append({ "name": String(url), "val": Number(id) });
    }
    function setCurrent(mdlName, ind) {
        switch (String(mdlName)) {
        case "preset": currentPreset = ind; break;
        case "mode": currentMode = ind; break;
        case "fan": currentFan = ind; break;
        case "louver": currentLouver = ind; break;
        }
    }

    // Target requests: the value shown until the room answers (or for a few seconds).
    property real pendingTarget: NaN
    readonly property bool targetKnown: thermoTargetConsistency || !isNaN(pendingTarget)
    readonly property real shownTarget: targetSlider.dragging ? targetSlider.dragValue
                                        : (!isNaN(pendingTarget) ? pendingTarget : thermoTarget)
    onThermoTargetChanged: pendingTarget = NaN
    function snapTarget(t) {
        var step = tmpStep > 0 ? tmpStep : 0.5;
        var v = tmpMin + Math.round((t - tmpMin) / step) * step;
        return Math.max(tmpMin, Math.min(tmpMax, Math.round(v * 100) / 100));
    }
    function requestTarget(t) {
        var v = snapTarget(t);
        pendingTarget = v;
        pendingTimer.restart();
        newTmp(v);
    }
    Timer {
        id: pendingTimer
        interval: 4000
        onTriggered: bar.pendingTarget = NaN
    }

    function celsiusText(t, valid) {
        return valid ? Number(t).toFixed(1) + "\u00B0" : "-";
    }

    // Exclusive: a wider and taller panel; the height follows the width while the bar changes state.
    readonly property int unit: Math.max(8, Math.floor(uiSettings.tmbh1 / 2))
    readonly property int pad: uiSettings.tms * 2
    readonly property int panelWidth: 8 * (unit + uiSettings.tms) + 2 * pad
    monopolyWidth: collapsedWidth + panelWidth + Math.max(2, collapsedWidth / 3)
    readonly property real openness: Math.max(0, Math.min(1, (width - expandedWidth)
                                                            / Math.max(1, monopolyWidth - expandedWidth)))
    height: uiSettings.sph + openness * Math.max(0, full.implicitHeight + 2 * pad - uiSettings.sph)

    // Expanded: the room temperature and the target.
    Column {
        id: compact
        objectName: "climateCompact"
        visible: bar.nState < EngGroupStates.EXCLUSIVE
        anchors.centerIn: parent
        spacing: uiSettings.tms

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: bar.hasTemperature ? bar.celsiusText(bar.currentTemperature, bar.currentTmpConsistency) : ""
            color: Skin.climateSideBarCurrentTemperatureColor
            font.pixelSize: uiSettings.tmf
            textFormat: Text.PlainText
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: bar.hasThermoregulators && bar.targetTmpVisible
            text: bar.celsiusText(bar.shownTarget, bar.targetKnown)
            color: bar.thermoregulatorIsOn ? Skin.climateSideBarTargetTemperatureColor : Skin.subgineryGrayColor
            font.pixelSize: uiSettings.tmtf
            textFormat: Text.PlainText
        }
    }

    // Exclusive: everything the room offers.
    Column {
        id: full
        objectName: "climateFull"
        visible: bar.nState >= EngGroupStates.EXCLUSIVE
        x: bar.onRight ? Math.max(2, bar.collapsedWidth / 3) + bar.pad : bar.pad
        y: bar.pad
        width: bar.panelWidth - 2 * bar.pad
        spacing: uiSettings.tms * 2

        // Room temperature and the chart button.
        Item {
            width: parent.width
            height: bar.unit * 1.2
            Text {
                objectName: "climateCurrent"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: bar.hasTemperature ? bar.celsiusText(bar.currentTemperature, bar.currentTmpConsistency) : ""
                color: Skin.climateSideBarCurrentTemperatureColor
                font.pixelSize: uiSettings.tmf * 1.6
                textFormat: Text.PlainText
            }
            IconToggle {
                objectName: "climateGraph"
                width: bar.unit
                height: bar.unit
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.hasTemperature
                icon: "Climate/Graph.svg"
                onClicked: bar.showGraph()
            }
        }

        // Target: - / value / +, and the slider over the thermoregulator's range.
        Item {
            width: parent.width
            height: bar.unit
            visible: bar.hasThermoregulators && bar.targetTmpVisible
            StepButton {
                objectName: "climateMinus"
                width: bar.unit
                height: bar.unit
                anchors.left: parent.left
                text: "\u2212"
                onClicked: bar.requestTarget(bar.shownTarget - bar.tmpStep)
            }
            Text {
                objectName: "climateTarget"
                anchors.centerIn: parent
                text: bar.celsiusText(bar.shownTarget, bar.targetKnown)
                color: bar.thermoregulatorIsOn ? Skin.climateSideBarTargetTemperatureColor : Skin.subgineryGrayColor
                font.pixelSize: uiSettings.tmf * 1.2
                textFormat: Text.PlainText
            }
            StepButton {
                objectName: "climatePlus"
                width: bar.unit
                height: bar.unit
                anchors.right: parent.right
                text: "+"
                onClicked: bar.requestTarget(bar.shownTarget + bar.tmpStep)
            }
        }
        Item {
            id: targetSlider
            objectName: "climateSlider"
            width: parent.width
            height: bar.unit * 0.7
            visible: bar.hasThermoregulators && bar.targetTmpVisible
            readonly property alias dragging: sliderArea.pressed
            property real dragValue: bar.tmpMin
            readonly property real span: Math.max(0.001, bar.tmpMax - bar.tmpMin)
            readonly property real thumbSize: height
            readonly property real travel: width - thumbSize
            function valueAt(px) {
                return bar.snapTarget(bar.tmpMin + Math.max(0, Math.min(1, (px - thumbSize / 2) / travel)) * span);
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                x: targetSlider.thumbSize / 2
                width: targetSlider.travel
                height: Math.max(2, uiSettings.tmsw / 2)
                radius: height / 2
                color: Skin.climateSideBarPresetBackground
                border.color: Skin.sliderCtrlBorder
            }
            Rectangle {
                objectName: "climateThumb"
                width: targetSlider.thumbSize
                height: width
                radius: width / 2
                anchors.verticalCenter: parent.verticalCenter
                x: targetSlider.travel * Math.max(0, Math.min(1, (bar.shownTarget - bar.tmpMin) / targetSlider.span))
                color: bar.thermoregulatorIsOn ? Skin.climateSideBarTargetTemperatureColor : Skin.subgineryGrayColor
                border.color: Skin.sliderCtrlBorder
                border.width: Math.max(1, uiSettings.tmbf / 3)
            }
            MouseArea {
                id: sliderArea
                anchors.fill: parent
                preventStealing: true
                // Swipes over the bar must not move it while the thumb is dragged.
                onPressed: {
                    bar.ignoreSwap = true;
                    targetSlider.dragValue = targetSlider.valueAt(mouse.x);
                }
                onPositionChanged: targetSlider.dragValue = targetSlider.valueAt(mouse.x)
                onReleased: {
                    bar.ignoreSwap = false;
                    bar.requestTarget(targetSlider.valueAt(mouse.x));
                }
                onCanceled: bar.ignoreSwap = false
            }
        }

        // Switches: thermoregulator, fan, heated floor.
        Row {
            spacing: uiSettings.tms * 2
            IconToggle {
                objectName: "climatePower"
                width: bar.unit
                height: bar.unit
                visible: bar.hasThermoregulators
                icon: bar.thermoregulatorIsOn ? "Climate/Thermoregulator.svg" : "Climate/ThermoregulatorOff.svg"
                lit: bar.thermoregulatorIsOn
                onClicked: bar.thermoreg()
            }
            IconToggle {
                objectName: "climateFan"
                width: bar.unit
                height: bar.unit
                visible: bar.hasFans
                icon: bar.fanIsOn ? "Climate/Fan.svg" : "Climate/FanOff.svg"
                lit: bar.fanIsOn
                onClicked: bar.fan()
            }
            IconToggle {
                objectName: "climateFloor"
                width: bar.unit
                height: bar.unit
                visible: bar.hasHeatedFloors
                icon: bar.heatedFloorIsOn ? "Climate/HeatedFloor.svg" : "Climate/HeatedFloorOff.svg"
                lit: bar.heatedFloorIsOn
                onClicked: bar.heatedFloor()
            }
        }

        OptionRow {
            objectName: "climatePresets"
            cell: bar.unit
            lit: bar.thermoregulatorIsOn
            visible: bar.hasThermoregulators && bar.showThermoregPreset && count > 0
            entries: ListModel { id: presetModel }
            current: bar.currentPreset
            onChosen: bar.newPreset(value)
        }
        OptionRow {
            objectName: "climateModes"
            cell: bar.unit
            lit: bar.thermoregulatorIsOn
            visible: bar.hasThermoregulators && bar.showThermoregMode && count > 0
            entries: ListModel { id: modeModel }
            current: bar.currentMode
            onChosen: bar.newMode(value)
        }
        OptionRow {
            objectName: "climateFans"
            cell: bar.unit
            lit: bar.thermoregulatorIsOn
            visible: bar.hasThermoregulators && bar.showThermoregFan && count > 0
            entries: ListModel { id: fanModel }
            current: bar.currentFan
            onChosen: bar.newFan(value)
        }
        OptionRow {
            objectName: "climateLouvers"
            cell: bar.unit
            lit: bar.thermoregulatorIsOn
            visible: bar.hasThermoregulators && bar.showThermoregLouver && count > 0
            entries: ListModel { id: louverModel }
            current: bar.currentLouver
            onChosen: bar.newLouver(value)
        }
    }

    // A square button with a picture; its border is lit while on or pressed.
    component IconToggle: Rectangle {
        id: toggle
        property string icon: ""
        property bool lit: false
        signal clicked()
        radius: uiSettings.tmbr / 2
        color: Skin.climateSideBarPresetBackground
        border.width: Math.max(1, uiSettings.tmbf / 2)
        border.color: (toggleArea.pressed || lit) ? Skin.subgineryClimateColor : Skin.buttonBlackBorderNormal
        Image {
            anchors.centerIn: parent
            width: parent.width * 0.75
            height: width
            sourceSize: Qt.size(width, height)
            source: toggle.icon === "" ? "" : "image://glent/" + toggle.icon
        }
        MouseArea {
            id: toggleArea
            anchors.fill: parent
            onClicked: toggle.clicked()
        }
    }

    // The - and + of the target.
    component StepButton: Rectangle {
        id: step
        property string text: ""
        signal clicked()
        radius: uiSettings.tmbr / 2
        color: Skin.climateSideBarPresetBackground
        border.width: Math.max(1, uiSettings.tmbf / 2)
        border.color: stepArea.pressed ? Skin.subgineryClimateColor : Skin.buttonBlackBorderNormal
        Text {
            anchors.centerIn: parent
            text: step.text
            color: Skin.climateSideBarTargetTemperatureColor
            font.pixelSize: uiSettings.tmf
            textFormat: Text.PlainText
        }
        MouseArea {
            id: stepArea
            anchors.fill: parent
            onClicked: step.clicked()
        }
    }

    // One option table: its pictures in a row (lit while the thermoregulator is on), the current one
    // framed; a tap chooses an option.
    component OptionRow: Row {
        id: options
        property alias entries: repeater.model
        property int current: -1
        property int cell: 32
        property bool lit: false
        readonly property alias count: repeater.count
        signal chosen(int value)
        spacing: uiSettings.tms
        Repeater {
            id: repeater
            delegate: Rectangle {
                id: option
                objectName: "option_" + model.name
                readonly property int value: model.val
                readonly property string icon: model.name
                readonly property bool isCurrent: value === options.current
                width: options.cell
                height: options.cell
                radius: uiSettings.tmbr / 2
                color: Skin.climateSideBarPresetBackground
                border.width: Math.max(1, uiSettings.tmbf / 2)
                border.color: isCurrent || optionArea.pressed ? Skin.subgineryClimateColor : "transparent"
                Image {
                    anchors.centerIn: parent
                    width: parent.width * 0.8
                    height: width
                    sourceSize: Qt.size(width, height)
                    // The binding's icon key names a pair of pictures in the Climate folder.
                    source: option.icon === "" ? ""
                            : "image://glent/" + "Climate/" + option.icon + (options.lit ? ".svg" : "Off.svg")
                }
                MouseArea {
                    id: optionArea
                    anchors.fill: parent
                    onClicked: options.chosen(option.value)
                }
            }
        }
    }
}
