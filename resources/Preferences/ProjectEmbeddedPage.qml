import QtQuick 2.15

// Project page: the built-in demo buildings (resources Project1, Project2, ... as long as they exist).
Item {
    id: page
    property bool rtl: false
    property Item dynBarsContainer: null
    readonly property bool valid: chosen.length > 0
    property string chosen: Global.projectEmbedded()
    readonly property var projects: {
        var list = [];
        for (var n = 1; n < 100 && Global.fileExists("://Embedded/Project" + n); ++n) {
            var key = "applicationProjectEmbeddedProject" + n;
            var title = Langpack[key] !== undefined ? Langpack[key] : "Project" + n;
            list.push({ path: "://Embedded/Project" + n, title: title });
        }
        return list;
    }

    function saveSettings() { Global.setProjectEmbedded(chosen); }

    SettingsList {
        objectName: "embeddedList"
        anchors.fill: parent
        rtl: page.rtl
        model: projects.map(function (p) { return { text: p.title, selected: p.path === page.chosen }; })
        onChosen: page.chosen = projects[index].path
    }
}
