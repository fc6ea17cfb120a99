/*
 * Gives the touch-view interface its out-of-line virtual destructor.
 */
#include "Engine/Input/ITouchView.h"

namespace Vrel::Glent::Engine {

ITouchView::~ITouchView() = default;

} // namespace Vrel::Glent::Engine
