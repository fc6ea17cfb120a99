import QtQuick 2.15
import Glent 1.0

// The temperature over a sensor's zone: "+21.3°C" with the number in bold, "-" while the sensor's
// reading is not valid. A tap asks for the sensor's history chart (through its control).
TextLabel {
    objectName: "TmpLabel"
    style: LabelControl.TEMPERATURE
    text: obj && obj.temperature !== undefined ? obj.temperature : ""
    textFormat: Text.StyledText
}
