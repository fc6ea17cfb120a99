/*
 * Defines the render log category, with info and above on by default.
 */
#include "Engine/Render/RenderLog.h"

Q_LOGGING_CATEGORY(lcRender, "glent.render", QtInfoMsg)
