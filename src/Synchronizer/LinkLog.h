#pragma once

#include <QLoggingCategory>

namespace Vrel::Glent::Synchronizer {

// "glent.link": everything the controller and intercom links log. Debug lines (packet headers,
// variables sent, parked identifiers) are off unless enabled, e.g. QT_LOGGING_RULES="glent.link.debug=true";
// warnings and critical lines are always written.
Q_DECLARE_LOGGING_CATEGORY(lcLink)

} // namespace Vrel::Glent::Synchronizer
