#pragma once

#include <QLoggingCategory>

// What the renderer decides on its own (the sample count of the scene's buffer), for the log.
Q_DECLARE_LOGGING_CATEGORY(lcRender)
