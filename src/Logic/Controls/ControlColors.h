#pragma once

#include <QColor>
#include <QString>

namespace Vrel::Glent::Logic::Controls {

// State colours of the scene controls. Those with a skin key are re-read from the skin on every
// skin change (updateControlsColors); the others keep their start values.
extern QColor SWITCHING_LIGHT_ZONE;
extern QColor SWITCHING_LIGHT_STATE_ON;
extern QColor SWITCHING_LIGHT_STATE_OFF;
extern QColor SWITCHING_LIGHT_LABEL;
extern QColor SWITCHING_LIGHT_CLICK;
extern QColor SWITCHING_LIGHT_INVALID;
extern QColor SWITCHING_LIGHT_INVISIBLE;
extern QColor DIMMING_LIGHT_ZONE;
extern QColor DIMMING_LIGHT_STATE;
extern QColor DIMMING_LIGHT_LABEL;
extern QColor DIMMING_LIGHT_CLICK;
extern QColor DIMMING_LIGHT_INVISIBLE;
extern QColor DIMMING_LIGHT_INVALID;
extern QColor RGB_LIGHT_BRIGHTNESS;
extern QColor RGB_LIGHT_CONTOUR;
extern QColor RGB_LIGHT_INVISIBLE;
extern QColor RGB_LIGHT_INVALID;
extern QColor DYNAMIC_LIGHT_ZONE;
extern QColor DYNAMIC_LIGHT_STATE;
extern QColor DYNAMIC_LIGHT_LABEL;
extern QColor DYNAMIC_LIGHT_CLICK;
extern QColor DYNAMIC_LIGHT_INVISIBLE;
extern QColor DYNAMIC_LIGHT_INVALID;
extern QColor SHUTTER_CONTROL_FRAME;
extern QColor SHUTTER_CONTROL_ROLL;
extern QColor CURTAIN_CONTROL_FRAME;
extern QColor CURTAIN_CONTROL_ROLL;
extern QColor BLIND_CONTROL_FRAME;
extern QColor BLIND_CONTROL_ROLL;
extern QColor SHUTTER_CONTROL_LABEL;
extern QColor SHUTTER_CONTROL_CLICK;
extern QColor SHUTTER_CONTROL_INVISIBLE;
extern QColor CURTAIN_CONTROL_LABEL;
extern QColor CURTAIN_CONTROL_CLICK;
extern QColor CURTAIN_CONTROL_INVISIBLE;
extern QColor BLIND_CONTROL_LABEL;
extern QColor BLIND_CONTROL_CLICK;
extern QColor BLIND_CONTROL_INVISIBLE;
extern QColor CAMERA_BEAM;
extern QColor CAMERA_FRAME;
extern QColor CAMERA_ZONE;
extern QColor CAMERA_LABEL;
extern QColor CAMERA_CLICK;
extern QColor DOORPHONE_FRAME;
extern QColor DOORPHONE_BEAM;
extern QColor DOORPHONE_INVALID;
extern QColor FIRESENSOR_FILL;
extern QColor FIRESENSOR_BORDER;
extern QColor FIRESENSOR_SIGN;
extern QColor FIRESENSOR_NOTACTIVE;
extern QColor INTRUDERSENSOR_FILL;
extern QColor INTRUDERSENSOR_BORDER;
extern QColor INTRUDERSENSOR_SIGN;
extern QColor INTRUDERSENSOR_INVISIBLE;
extern QColor LEAKAGESENSOR_FILL;
extern QColor LEAKAGESENSOR_BORDER;
extern QColor LEAKAGESENSOR_SIGN;
extern QColor LEAKAGESENSOR_NOTACTIVE;
extern QColor DOOR_GREEN;
extern QColor DOOR_RED;
extern QColor DOOR_RED2;
extern QColor DOOR_INVISIBLE;
extern QColor TURNSTILE_RED;
extern QColor TURNSTILE_GREEN;
extern QColor TURNSTILE_RED2;
extern QColor TURNSTILE_GATE_GREEN;
extern QColor TURNSTILE_GATE_RED;
extern QColor TURNSTILE_INVISIBLE;
extern QColor AUDIO_RENDERER_FRAME;
extern QColor AUDIO_RENDERER_STATE;
extern QColor AUDIO_RENDERER_LABEL;
extern QColor AUDIO_RENDERER_CLICK;
extern QColor VIDEO_RENDERER_FRAME;
extern QColor VIDEO_RENDERER_STATE;
extern QColor VIDEO_RENDERER_LABEL;
extern QColor VIDEO_RENDERER_CLICK;
extern QColor VIDEO_RENDERER_ZONE;
extern QColor POOL_CONTROL_FRAME;
extern QColor POOL_CONTROL_ZONE;
extern QColor POOL_CONTROL_LABEL;
extern QColor POOL_CONTROL_CLICK;

// The turnstile's own palette.
} // namespace Vrel::Glent::Logic::Controls
namespace Vrel::Glent::Logic::Controls::Turnstile {
extern const QColor YELLOW, BLACK, RED, GREEN, GRAY, BLUE, PURPLE, INVISIBLE, GATE_GREEN, GATE_RED;
} // namespace Vrel::Glent::Logic::Controls::Turnstile
namespace Vrel::Glent::Logic::Controls {

// The skin's property named key as a colour: a colour as is, else whatever converts to one, else
// an invalid colour (also when no skin is loaded).
QColor controlColor(const char *key);
// Assigns controlColor(key) to every constant that has a skin key, in table order.
void updateControlsColors();
// Restores every constant to its start value.
void resetControlsColors();

// The skin keys, in table order, with the constant each one sets.
struct ControlColorKey
{
    const char *key;
    QColor *color;
};
const ControlColorKey *controlColorKeys(int *count);

} // namespace Vrel::Glent::Logic::Controls
