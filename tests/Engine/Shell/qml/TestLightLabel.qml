import QtQuick 2.15
import Glent 1.0
import "qrc:/GlentControls/Labels"

// A light label as a lighting family would add it: the text label in the manual-light style.
TextLabel {
    style: LabelControl.LIGHTING_MAN
}
