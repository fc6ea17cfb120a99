#pragma once

#include <QLoggingCategory>

namespace Vrel::Glent::Logic {

// Messages of project loading (sources, archive, parsing, the cloud cache): "glent.project".
// Debug messages are off unless enabled, e.g. QT_LOGGING_RULES="glent.project.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcProject)

} // namespace Vrel::Glent::Logic
