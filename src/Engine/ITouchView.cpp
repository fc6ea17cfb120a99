#include "Engine/ITouchView.h"

namespace Vrel {
namespace Glent {
namespace Engine {

ITouchView::~ITouchView() = default;

} // namespace Engine
} // namespace Glent
} // namespace Vrel
