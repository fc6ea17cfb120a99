/*
 * Defines glent.project; info and above are on by default.
 */
#include "Logic/ProjectLog.h"

namespace Vrel::Glent::Logic {

Q_LOGGING_CATEGORY(lcProject, "glent.project", QtInfoMsg)

} // namespace Vrel::Glent::Logic
