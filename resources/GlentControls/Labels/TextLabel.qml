import QtQuick 2.15
import Glent 1.0

// A text in a balloon over its control: the light's label text, or the temperature in degrees.
// The balloon is painted here with the outline of the "Labels" clouds, sized to the text. The label
// hides itself while its object's value is not valid; a tap on the balloon goes to the control
// while the control is active.
LabelControl {
    id: label

    // The text shown; the kind-specific labels may bind their own.
    property string text: textOf(obj, style, revision)
    property int revision: 0
    // The balloon's colours; a kind of label may give its own.
    property color fillColor: Skin.temperatureLabelBackground
    property color borderColor: Skin.temperatureLabelBorder
    property color textColor: Skin.temperatureLabelText
    // Plain by default; a kind whose text carries markup (<b>) sets Text.StyledText.
    property int textFormat: Text.PlainText
    readonly property bool valid: validOf(obj, revision)

    function textOf(o, s, r) {
        if (!o)
            return "";
        if (s === LabelControl.TEMPERATURE) {
            var t = o.temperature;
            return t === undefined ? "" : (Number(t) - 273.15).toFixed(1) + "\u00B0";
        }
        var v = o.labelText;
        return typeof v === "function" ? o.labelText() : (v === undefined ? "" : String(v));
    }
    function validOf(o, r) {
        if (!o || !o.object)
            return false;
        var obj = o.object;
        return typeof obj.vrexIsValid === "function" ? obj.vrexIsValid() : true;
    }

    readonly property real pad: uiSettings.tvr
    width: Math.max(caption.implicitWidth + 2 * pad, uiSettings.tvwc / 1.4)
    height: Math.max(caption.implicitHeight + 2 * pad + uiSettings.tvah, uiSettings.tvwc / 1.4)

    // Values change on the object; re-read the text then.
    Connections {
        target: label.obj ? label.obj.object : null
        ignoreUnknownSignals: true
        function onChanged() { label.revision++; }
    }

    Item {
        id: balloon
        anchors.fill: parent
        visible: label.valid

        Canvas {
            id: canvas
            anchors.fill: parent
            property color fill: label.fillColor
            property color border: label.borderColor
            onFillChanged: requestPaint()
            onBorderChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                var ctx = getContext("2d");
                ctx.reset();
                var pen = uiSettings.tvb, r = uiSettings.tvr;
                var aw = uiSettings.tvaw, ah = uiSettings.tvah;
                var hp = Math.floor(pen / 2);
                var W = Math.floor(width), H = Math.floor(height) - ah;
                var cx = Math.floor(W / 2), ha = Math.floor(aw / 2);
                ctx.beginPath();
                ctx.moveTo(hp, r);
                ctx.bezierCurveTo(hp, r, hp, hp, r, hp);
                ctx.lineTo(W - r, hp);
                ctx.bezierCurveTo(W - r, hp, W - hp, hp, W - hp, r);
                ctx.lineTo(W - hp, H - r);
                ctx.bezierCurveTo(W - hp, H - r, W - hp, H, W - hp - r, H);
                ctx.lineTo(cx + ha, H);
                ctx.lineTo(cx, H + ah);
                ctx.lineTo(cx - ha, H);
                ctx.lineTo(r, H);
                ctx.bezierCurveTo(r, H, hp, H, hp, H - r);
                ctx.closePath();
                ctx.fillStyle = fill;
                ctx.fill();
                ctx.lineWidth = pen;
                ctx.strokeStyle = border;
                ctx.stroke();
            }
        }

        Text {
            id: caption
            x: label.pad
            y: label.pad
            width: label.width - 2 * label.pad
            height: label.height - 2 * label.pad - uiSettings.tvah
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: label.textFormat
            text: label.text
            color: label.textColor
            font.pixelSize: uiSettings.tvfs
        }

        MouseArea {
            anchors.fill: parent
            anchors.bottomMargin: uiSettings.tvah
            enabled: label.obj !== null && label.obj.active
            onClicked: {
                if (label.obj)
                    label.obj.labelClicked();
            }
        }
    }
}
