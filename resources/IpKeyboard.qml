import QtQuick 2.15

// Entry of the controller address: four fields of 0 to 255 separated by dots. A digit that would
// take a field past 255 (or past three digits) is refused, so no address out of range can be made.
VrelKeyboard {
    id: kb
    objectName: "IpKeyboard"

    property var fields: ["0", "0", "0", "0"]
    property int cur: 3
    property int pos: 1

    okEnabled: ip() !== "0.0.0.0"

    function ip() { return fields.join("."); }

    // Takes an address "a.b.c.d"; anything else (a host name, a field out of range) gives 0.0.0.0.
    function setHost(text) {
        var parts = String(text).split(".");
        var ok = parts.length === 4;
        for (var i = 0; ok && i < 4; ++i)
            ok = /^[0-9]{1,3}$/.test(parts[i]) && parseInt(parts[i], 10) <= 255;
        fields = ok ? parts.map(function (p) { return String(parseInt(p, 10)); }) : ["0", "0", "0", "0"];
        cur = 3;
        pos = Math.min(2, fields[3].length);
    }

    function setField(i, text, p) {
        var f = fields.slice();
        f[i] = text;
        fields = f;
        cur = i;
        pos = p;
    }

    onPushDigit: {
        var f = fields[cur];
        var next = f === "0" ? d : f.slice(0, pos) + d + f.slice(pos);
        if (next.length > 3 || parseInt(next, 10) > 255)
            return;
        setField(cur, next, f === "0" ? 1 : pos + 1);
    }
    onDelChar: {
        var f = fields[cur];
        if (pos === 0 || f === "0") {
            if (cur > 0)
                setField(cur - 1, fields[cur - 1], fields[cur - 1].length);
            return;
        }
        var next = f.slice(0, pos - 1) + f.slice(pos);
        var p = pos - 1;
        var stripped = next.replace(/^0+(?=[0-9])/, "");
        p = Math.max(0, p - (next.length - stripped.length));
        if (stripped === "") {
            stripped = "0";
            p = 1;
        }
        setField(cur, stripped, p);
    }
    onMoveLeft: {
        if (pos > 0)
            pos = pos - 1;
        else if (cur > 0)
            setField(cur - 1, fields[cur - 1], fields[cur - 1].length);
    }
    onMoveRight: {
        if (pos < fields[cur].length)
            pos = pos + 1;
        else if (cur < 3)
            setField(cur + 1, fields[cur + 1], 0);
    }
    onDot: {
        if (cur < 3)
            setField(cur + 1, fields[cur + 1], fields[cur + 1].length);
    }
    onClear: {
        fields = ["0", "0", "0", "0"];
        cur = 0;
        pos = 1;
    }

    Row {
        objectName: "ipFields"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: ui.i
        Repeater {
            model: 4
            Row {
                spacing: ui.i
                KeyboardField {
                    objectName: "ipField" + index
                    text: kb.fields[index]
                    cursor: kb.cur === index ? kb.pos : -1
                    width: 3 * (ui.c + ui.i) * 0.75
                    onTapped: kb.setField(index, kb.fields[index], position)
                }
                Text {
                    visible: index < 3
                    anchors.bottom: parent.bottom
                    text: "."
                    color: Skin.cm
                    font.pixelSize: uiSettings.btb * 1.4
                }
            }
        }
    }
}
