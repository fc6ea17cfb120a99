import QtQuick 2.15
import Glent 1.0

// The label of a light: the light control's label text (brightness in percent, scene name) in a
// balloon of the lighting colours, in the style the control asks for.
TextLabel {
    style: obj && obj.style !== undefined ? obj.style : LabelControl.LIGHTING_AUTO
    text: obj ? lightText(obj, revision) : ""
    fillColor: Skin.lightLabelBackground
    borderColor: style === LabelControl.LIGHTING_AUTO ? Skin.buttonBlackBorderHighLight : Skin.lightLabelBorder
    textColor: Skin.lightLabelText

    function lightText(o, r) {
        var v = o.labelText;
        return v === undefined ? "" : String(v);
    }
}
