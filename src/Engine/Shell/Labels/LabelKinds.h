#pragma once

#include <QMap>
#include <QUrl>

namespace Vrel::Glent::Engine {

// Which label QML file a control of each group gets (group numbering of the engineering objects).
// A family that brings a label adds its file under GlentControls/Labels and one line to the table
// in LabelKinds.cpp; a group without an entry gets no label.
class LabelKinds
{
public:
    static QMap<int, QUrl> table();
    // Adds or replaces one entry for the rest of the process (containers made later see it).
    static void add(int group, const QUrl &qml);
};

} // namespace Vrel::Glent::Engine
