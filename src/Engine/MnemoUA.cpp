/*
 * Gives each MnemoUA pointer slot an empty body, so presses, moves, releases, clicks, long presses
 * and navigateAt change nothing.
 */
#include "Engine/MnemoUA.h"

namespace Vrel {
namespace Glent {
namespace Engine {

MnemoUA::MnemoUA(QQuickItem *parent) : MnemoView(parent) {}

void MnemoUA::pressed(const QVariant &) {}
void MnemoUA::moved(const QVariant &) {}
void MnemoUA::released(const QVariant &) {}
void MnemoUA::clicked(const QVariant &) {}
void MnemoUA::longpressed(const QPoint &) {}
void MnemoUA::navigateAt(const QPoint &) {}

} // namespace Engine
} // namespace Glent
} // namespace Vrel
