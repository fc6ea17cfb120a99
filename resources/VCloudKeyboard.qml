import QtQuick 2.15

// Entry of the cloud project identifier: twelve digits shown as "0000-0000-0000". The cursor skips
// the dashes; a digit overwrites the one under the cursor and moves on; delete writes "0" over the
// digit left of the cursor and moves there.
VrelKeyboard {
    id: kb
    objectName: "VCloudKeyboard"

    property string text: "0000-0000-0000"
    property int pos: 0

    dotVisible: false

    // The fourteen characters as shown.
    function tId() { return text; }
    // The twelve digits as stored.
    function digits() { return text.replace(/-/g, ""); }

    // Takes the identifier with or without its dashes; anything but twelve digits gives all zeros.
    function setCloudId(value) {
        var d = String(value).replace(/-/g, "");
        if (!/^[0-9]{12}$/.test(d))
            d = "000000000000";
        text = d.slice(0, 4) + "-" + d.slice(4, 8) + "-" + d.slice(8, 12);
        pos = 0;
    }

    function isDash(p) { return p === 4 || p === 9; }

    onPushDigit: {
        if (pos >= 14)
            return;
        text = text.slice(0, pos) + d + text.slice(pos + 1);
        var p = pos + 1;
        if (isDash(p))
            ++p;
        pos = p;
    }
    onDelChar: {
        if (pos === 0)
            return;
        var p = pos - 1;
        if (isDash(p))
            --p;
        text = text.slice(0, p) + "0" + text.slice(p + 1);
        pos = p;
    }
    onMoveLeft: {
        if (pos === 0)
            return;
        var p = pos - 1;
        if (isDash(p))
            --p;
        pos = p;
    }
    onMoveRight: {
        if (pos >= 14)
            return;
        var p = pos + 1;
        if (isDash(p))
            ++p;
        pos = p;
    }
    onClear: {
        text = "0000-0000-0000";
        pos = 0;
    }

    KeyboardField {
        objectName: "cloudField"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 9 * (ui.c + ui.i)
        text: kb.text
        cursor: kb.pos
        onTapped: kb.pos = kb.isDash(position) ? position + 1 : Math.min(position, 14)
    }
}
