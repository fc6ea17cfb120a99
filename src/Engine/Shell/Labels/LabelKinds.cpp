/*
 * Keeps a process-wide map from control group to label QML file. A function-local static holds the
 * built-in entries; add() inserts into that same map, and table() hands out a copy of it.
 */
#include "Engine/Shell/Labels/LabelKinds.h"

#include "Logic/Engineries/IEngineeringObject.h"

namespace Vrel::Glent::Engine {

namespace {

QMap<int, QUrl> &kinds()
{
    // One line per label kind: {IEngineeringObject::GROUP,
    // QUrl(QStringLiteral("qrc:/GlentControls/Labels/X.qml"))}, (HANDLING: CameraLabel.qml, LIGHTING:
    // LightLabel.qml, CLIMATE: TmpLabel.qml).
    static QMap<int, QUrl> table = {
        {Logic::Engineries::IEngineeringObject::LIGHTING, QUrl(QStringLiteral("qrc:/GlentControls/Labels/LightLabel.qml"))},
        {Logic::Engineries::IEngineeringObject::CLIMATE,
         QUrl(QStringLiteral("qrc:/GlentControls/Labels/TmpLabel.qml"))},
        {Logic::Engineries::IEngineeringObject::HANDLING, QUrl(QStringLiteral("qrc:/GlentControls/Labels/CameraLabel.qml"))},
    };
    return table;
}

} // namespace

QMap<int, QUrl> LabelKinds::table()
{
    // Returns by value, so a copy taken earlier does not see later add() calls.
    return kinds();
}

void LabelKinds::add(int group, const QUrl &qml)
{
    kinds().insert(group, qml);
}

} // namespace Vrel::Glent::Engine
