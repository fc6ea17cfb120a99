import QtQuick 2.15

// Pad of curtains and roller shutters: open (up), close (down), stop (centre).
ShutterPad {
    objectName: "ShutterCtrl1Dim"
    twoAxes: false
}
