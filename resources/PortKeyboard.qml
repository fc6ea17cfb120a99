import QtQuick 2.15

// Entry of the controller port: one field of 1 to 65535. A digit that would pass 65535 is refused
// and OK stays disabled while the port is 0.
VrelKeyboard {
    id: kb
    objectName: "PortKeyboard"

    property string data: "0"
    property int pos: 1

    dotVisible: false
    okEnabled: parseInt(data, 10) >= 1 && parseInt(data, 10) <= 65535

    function setPort(value) {
        var n = parseInt(String(value), 10);
        data = (isNaN(n) || n < 0 || n > 65535) ? "0" : String(n);
        pos = data.length;
    }

    onPushDigit: {
        var next = data === "0" ? d : data.slice(0, pos) + d + data.slice(pos);
        if (next.length > 5 || parseInt(next, 10) > 65535)
            return;
        pos = data === "0" ? 1 : pos + 1;
        data = next;
    }
    onDelChar: {
        if (pos === 0 || data === "0")
            return;
        var next = (data.slice(0, pos - 1) + data.slice(pos)).replace(/^0+(?=[0-9])/, "");
        if (next === "")
            next = "0";
        pos = Math.max(1, Math.min(pos - 1, next.length));
        data = next;
    }
    onMoveLeft: if (pos > 0) pos = pos - 1
    onMoveRight: if (pos < data.length) pos = pos + 1
    onClear: {
        data = "0";
        pos = 1;
    }

    KeyboardField {
        objectName: "portField"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 5 * (ui.c + ui.i)
        text: kb.data
        cursor: kb.pos
        onTapped: kb.pos = position
    }
}
