import QtQuick 2.15

// Pad of blinds: open (up), close (down), rotate the slats (left, right), stop (centre).
ShutterPad {
    objectName: "ShutterCtrl2Dim"
    twoAxes: true
}
