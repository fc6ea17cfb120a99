#pragma once

#include <QLoggingCategory>

// Camera video: opening, reconnecting and the video library's own messages (credentials removed).
// Debug lines are off by default; warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcVideo)
