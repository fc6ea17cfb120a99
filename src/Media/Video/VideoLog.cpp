/*
 * Defines the glent.video category; debug lines stay off unless enabled.
 */
#include "Media/Video/VideoLog.h"

Q_LOGGING_CATEGORY(lcVideo, "glent.video", QtInfoMsg)
