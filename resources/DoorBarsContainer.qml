import QtQuick 2.15

// Door event pop-ups: on a door event at a point of the scene a door bar appears beside the point
// (to its right and above it where there is room), shows the card and goes away by itself. The
// door bar (AccessPointAnnunciatorBar.qml, with setInfo(info) and display(mode)) comes with the
// access family; until it exists, door events show nothing.
Item {
    id: container
    objectName: "DoorBarsContainer"

    property bool hidden: false
    property string barFile: "AccessPointAnnunciatorBar.qml"
    readonly property int barWidth: Math.floor(360 * uiSettings.geoScale)
    readonly property int barHeight: Math.floor(150 * uiSettings.geoScale)

    signal doorEvent(int X, int Y, variant info)

    // Where a bar of w x h goes for an event at (X, Y) in an area as wide as the container (or
    // areaWidth): mode 0 right of and below the point, 1 right of and above, 2 left of and below,
    // 3 left of and above.
    function placement(X, Y, w, h, areaWidth) {
        var left = X + w > (areaWidth === undefined ? width : areaWidth);
        var below = Y - h < 0;
        var mode = (left ? 2 : 0) + (below ? 0 : 1);
        return { "mode": mode, "x": left ? X - w : X, "y": below ? Y : Y - h };
    }

    onDoorEvent: {
        if (hidden || !Global.fileExists(":/" + barFile))
            return;
        var component = Qt.createComponent(barFile);
        if (component.status !== Component.Ready) {
            console.log("door bar:", component.errorString());
            return;
        }
        var p = placement(X, Y, barWidth, barHeight);
        var bar = component.createObject(container, { "x": p.x, "y": p.y });
        if (!bar)
            return;
        bar.setInfo(info);
        bar.display(p.mode);
    }

    anchors.fill: parent
    visible: !hidden
}
