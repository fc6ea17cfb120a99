import QtQuick 2.15

// Loading indicator shown while a project loads.
CenterExpandBar {
    id: loading

    wsWidth: Math.min(width - uiSettings.fl - uiSettings.fr, 600 * uiSettings.geoScale)
    wsHeight: Math.min(height - uiSettings.ft - uiSettings.fb, 360 * uiSettings.geoScale)
    sideStopColor: Skin.subgineryCommonColor

    Item {
        id: spinner
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -uiSettings.sv
        width: uiSettings.b
        height: width

        Repeater {
            model: 12
            Rectangle {
                x: spinner.width / 2 - width / 2
                y: 0
                width: Math.max(3, spinner.width / 12)
                height: spinner.height / 4
                radius: width / 2
                color: Skin.cm
                opacity: 0.15 + 0.85 * index / 11
                transform: Rotation {
                    origin.x: width / 2
                    origin.y: spinner.height / 2
                    angle: index * 30
                }
            }
        }

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1200
            loops: Animation.Infinite
            running: loading.visible
        }
    }

    Text {
        anchors.top: spinner.bottom
        anchors.topMargin: uiSettings.sv
        anchors.horizontalCenter: parent.horizontalCenter
        text: Langpack ? Langpack.applicationMessageProjectLoading : ""
        color: Skin.centerExpandBarText
        font.pixelSize: uiSettings.btm
    }
}
