import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    title: "Glent"
    visibility: Window.FullScreen
    visible: true
    color: "#1d2329"
}
