#pragma once

#include <QLoggingCategory>

// Sound output: file loading, device opening and restarts. Debug lines are off by default; warnings
// and the summary at start-up are always written.
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
