#pragma once

#include <QColor>
#include <QString>

namespace Vrel::Glent::Engine {
class Control;
}

namespace Vrel::Glent::Logic::Controls::Access {

// Fills every surface of a scene record: those named `special` with `specialColor`, the others with
// `color`. Nothing without a record.
void paintSurfaces(Engine::Control *control, const QColor &color, const QString &special = QString(),
                   const QColor &specialColor = QColor());

} // namespace Vrel::Glent::Logic::Controls::Access
