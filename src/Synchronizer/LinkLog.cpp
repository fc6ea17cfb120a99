/*
 * Defines the logging category shared by the controller and intercom links.
 */
#include "Synchronizer/LinkLog.h"

namespace Vrel::Glent::Synchronizer {

Q_LOGGING_CATEGORY(lcLink, "glent.link", QtInfoMsg)

} // namespace Vrel::Glent::Synchronizer
