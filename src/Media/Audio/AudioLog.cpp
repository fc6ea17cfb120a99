/*
 * Defines the "glent.audio" category, which writes info and above by default.
 */
#include "Media/Audio/AudioLog.h"

Q_LOGGING_CATEGORY(lcAudio, "glent.audio", QtInfoMsg)
