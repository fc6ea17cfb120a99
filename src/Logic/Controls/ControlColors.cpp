/*
 * Holds the mutable state colours that all scene controls paint with, a fixed turnstile palette,
 * and two tables that change them. KEYS pairs a skin property name with each colour that follows
 * the skin: updateControlsColors writes controlColor(key) into each of those colours. STARTS pairs
 * each mutable colour with the value it was defined with: resetControlsColors writes those values
 * back. Controls read the globals when they repaint, so a change shows only after the next
 * updateColors call.
 */
#include "Logic/Controls/ControlColors.h"

#include "Engine/Shell/QmlGlobal.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Controls {

// Each starting value here is repeated in STARTS. A change to one must be made in the other too,
// or a reset gives a different colour from the one at startup.
QColor SWITCHING_LIGHT_ZONE(255, 216, 0, 255);
QColor SWITCHING_LIGHT_STATE_ON(255, 216, 0, 255);
QColor SWITCHING_LIGHT_STATE_OFF(0, 0, 0, 0);
QColor SWITCHING_LIGHT_LABEL(0, 0, 0, 0);
QColor SWITCHING_LIGHT_CLICK(0, 0, 0, 0);
QColor SWITCHING_LIGHT_INVALID(255, 255, 255, 255);
QColor SWITCHING_LIGHT_INVISIBLE(0, 0, 0, 0);
QColor DIMMING_LIGHT_ZONE(255, 153, 0, 255);
QColor DIMMING_LIGHT_STATE(255, 153, 0, 255);
QColor DIMMING_LIGHT_LABEL(0, 0, 0, 0);
QColor DIMMING_LIGHT_CLICK(0, 0, 0, 0);
QColor DIMMING_LIGHT_INVISIBLE(0, 0, 0, 0);
QColor DIMMING_LIGHT_INVALID(255, 255, 255, 255);
QColor RGB_LIGHT_BRIGHTNESS(255, 153, 0, 255);
QColor RGB_LIGHT_CONTOUR(255, 153, 0, 255);
QColor RGB_LIGHT_INVISIBLE(0, 0, 0, 0);
QColor RGB_LIGHT_INVALID(0, 0, 0, 0);
QColor DYNAMIC_LIGHT_ZONE(255, 255, 51, 255);
QColor DYNAMIC_LIGHT_STATE(255, 255, 51, 255);
QColor DYNAMIC_LIGHT_LABEL(0, 0, 0, 0);
QColor DYNAMIC_LIGHT_CLICK(0, 0, 0, 0);
QColor DYNAMIC_LIGHT_INVISIBLE(0, 0, 0, 0);
QColor DYNAMIC_LIGHT_INVALID(255, 255, 255, 255);
QColor SHUTTER_CONTROL_FRAME(215, 127, 51, 255);
QColor SHUTTER_CONTROL_ROLL(215, 127, 51, 255);
QColor CURTAIN_CONTROL_FRAME(215, 127, 51, 255);
QColor CURTAIN_CONTROL_ROLL(215, 127, 51, 255);
QColor BLIND_CONTROL_FRAME(215, 127, 51, 255);
QColor BLIND_CONTROL_ROLL(215, 127, 51, 255);
QColor SHUTTER_CONTROL_LABEL(0, 0, 0, 0);
QColor SHUTTER_CONTROL_CLICK(0, 0, 0, 0);
QColor SHUTTER_CONTROL_INVISIBLE(0, 0, 0, 0);
QColor CURTAIN_CONTROL_LABEL(0, 0, 0, 0);
QColor CURTAIN_CONTROL_CLICK(0, 0, 0, 0);
QColor CURTAIN_CONTROL_INVISIBLE(0, 0, 0, 0);
QColor BLIND_CONTROL_LABEL(0, 0, 0, 0);
QColor BLIND_CONTROL_CLICK(0, 0, 0, 0);
QColor BLIND_CONTROL_INVISIBLE(0, 0, 0, 0);
// CAMERA_ZONE has no skin key, so only CAMERA_BEAM and CAMERA_FRAME follow the skin.
QColor CAMERA_BEAM(255, 134, 172, 136);
QColor CAMERA_FRAME(255, 134, 172, 136);
QColor CAMERA_ZONE(255, 134, 172, 136);
QColor CAMERA_LABEL(0, 0, 0, 0);
QColor CAMERA_CLICK(0, 0, 0, 0);
QColor DOORPHONE_FRAME(224, 164, 212, 255);
QColor DOORPHONE_BEAM(224, 164, 212, 136);
QColor DOORPHONE_INVALID(0, 0, 0, 0);
QColor FIRESENSOR_FILL(255, 0, 0, 255);
QColor FIRESENSOR_BORDER(0, 0, 0, 0);
QColor FIRESENSOR_SIGN(255, 0, 0, 255);
QColor FIRESENSOR_NOTACTIVE(0, 0, 0, 0);
QColor INTRUDERSENSOR_FILL(0, 0, 0, 0);
QColor INTRUDERSENSOR_BORDER(255, 0, 0, 255);
QColor INTRUDERSENSOR_SIGN(255, 0, 0, 255);
QColor INTRUDERSENSOR_INVISIBLE(0, 0, 0, 0);
QColor LEAKAGESENSOR_FILL(94, 197, 234, 255);
QColor LEAKAGESENSOR_BORDER(0, 0, 0, 0);
QColor LEAKAGESENSOR_SIGN(94, 197, 234, 255);
QColor LEAKAGESENSOR_NOTACTIVE(0, 0, 0, 0);
QColor DOOR_GREEN(0, 255, 0, 77);
QColor DOOR_RED(255, 0, 0, 255);
QColor DOOR_RED2(255, 128, 0, 191);
QColor DOOR_INVISIBLE(0, 0, 0, 0);
QColor TURNSTILE_RED(255, 0, 0, 255);
QColor TURNSTILE_GREEN(0, 255, 0, 77);
QColor TURNSTILE_RED2(255, 128, 0, 190);
QColor TURNSTILE_GATE_GREEN(0, 255, 0, 255);
QColor TURNSTILE_GATE_RED(255, 0, 0, 255);
QColor TURNSTILE_INVISIBLE(0, 0, 0, 0);
QColor AUDIO_RENDERER_FRAME(90, 238, 183, 255);
QColor AUDIO_RENDERER_STATE(90, 238, 183, 255);
QColor AUDIO_RENDERER_LABEL(0, 0, 0, 0);
QColor AUDIO_RENDERER_CLICK(0, 0, 0, 0);
QColor VIDEO_RENDERER_FRAME(90, 238, 183, 255);
QColor VIDEO_RENDERER_STATE(51, 51, 51, 255);
QColor VIDEO_RENDERER_LABEL(0, 0, 0, 0);
QColor VIDEO_RENDERER_CLICK(0, 0, 0, 0);
QColor VIDEO_RENDERER_ZONE(0, 0, 0, 0);
QColor POOL_CONTROL_FRAME(102, 204, 251, 255);
QColor POOL_CONTROL_ZONE(56, 133, 169, 255);
QColor POOL_CONTROL_LABEL(0, 0, 0, 0);
QColor POOL_CONTROL_CLICK(0, 0, 0, 0);

} // namespace Vrel::Glent::Logic::Controls
namespace Vrel::Glent::Logic::Controls::Turnstile {
// These are const, but the extern declaration in the included header gives them external linkage.
// They have no skin key and no STARTS entry, so neither update nor reset touches them.
const QColor YELLOW(255, 255, 0, 255), BLACK(0, 0, 0, 0), RED(255, 0, 0, 255), GREEN(0, 255, 0, 77),
    GRAY(204, 204, 204, 255), BLUE(0, 0, 255, 255), PURPLE(128, 128, 255, 179), INVISIBLE(0, 0, 0, 0),
    GATE_GREEN(0, 255, 0, 255), GATE_RED(255, 0, 0, 255);
} // namespace Vrel::Glent::Logic::Controls::Turnstile
namespace Vrel::Glent::Logic::Controls {

namespace {

// There are 27 entries, and controlColorKeys reports that count. Only these colours are rewritten
// from the skin. An entry's order matters only to callers that walk the table.
const ControlColorKey KEYS[] = {
    {"enginerySwitchingLightBorderColor", &SWITCHING_LIGHT_ZONE},
    {"enginerySwitchingLightFillColor", &SWITCHING_LIGHT_STATE_ON},
    {"engineryDimmingLightBorderColor", &DIMMING_LIGHT_ZONE},
    {"engineryDimmingLightFillColor", &DIMMING_LIGHT_STATE},
    {"engineryRgbLightFillColor", &RGB_LIGHT_BRIGHTNESS},
    {"engineryRgbLightBorderColor", &RGB_LIGHT_CONTOUR},
    {"engineryDynamicLightBorderColor", &DYNAMIC_LIGHT_ZONE},
    {"engineryDynamicLightFillColor", &DYNAMIC_LIGHT_STATE},
    {"engineryShutterFrameColor", &SHUTTER_CONTROL_FRAME},
    {"engineryShutterRollColor", &SHUTTER_CONTROL_ROLL},
    {"engineryCurtainFrameColor", &CURTAIN_CONTROL_FRAME},
    {"engineryCurtainRollColor", &CURTAIN_CONTROL_ROLL},
    {"engineryBlindFrameColor", &BLIND_CONTROL_FRAME},
    {"engineryBlindRollColor", &BLIND_CONTROL_ROLL},
    {"engineryCameraBeamColor", &CAMERA_BEAM},
    {"engineryCameraFrameColor", &CAMERA_FRAME},
    {"engineryDoorPhoneFrameColor", &DOORPHONE_FRAME},
    {"engineryDoorPhoneBeamColor", &DOORPHONE_BEAM},
    {"engineryFireSensorFillColor", &FIRESENSOR_FILL},
    {"engineryFireSensorBorderColor", &FIRESENSOR_BORDER},
    {"engineryFireSensorSignColor", &FIRESENSOR_SIGN},
    {"engineryIntruderSensorFillColor", &INTRUDERSENSOR_FILL},
    {"engineryIntruderSensorBorderColor", &INTRUDERSENSOR_BORDER},
    {"engineryIntruderSensorSignColor", &INTRUDERSENSOR_SIGN},
    {"engineryLeakageSensorFillColor", &LEAKAGESENSOR_FILL},
    {"engineryLeakageSensorBorderColor", &LEAKAGESENSOR_BORDER},
    {"engineryLeakageSensorSignColor", &LEAKAGESENSOR_SIGN},
};

// One reset entry: the global to overwrite and the value it gets back.
struct Start
{
    // Points at one of the globals above. The addresses are fixed, so the table holds them from
    // static initialisation.
    QColor *color;
    // Must equal the global's initial value for a reset to restore the startup look.
    QColor value;
};

// Lists every mutable colour in this file. The turnstile palette is const and is not listed.
const Start STARTS[] = {
    {&SWITCHING_LIGHT_ZONE, QColor(255, 216, 0, 255)},
    {&SWITCHING_LIGHT_STATE_ON, QColor(255, 216, 0, 255)},
    {&SWITCHING_LIGHT_STATE_OFF, QColor(0, 0, 0, 0)},
    {&SWITCHING_LIGHT_LABEL, QColor(0, 0, 0, 0)},
    {&SWITCHING_LIGHT_CLICK, QColor(0, 0, 0, 0)},
    {&SWITCHING_LIGHT_INVALID, QColor(255, 255, 255, 255)},
    {&SWITCHING_LIGHT_INVISIBLE, QColor(0, 0, 0, 0)},
    {&DIMMING_LIGHT_ZONE, QColor(255, 153, 0, 255)},
    {&DIMMING_LIGHT_STATE, QColor(255, 153, 0, 255)},
    {&DIMMING_LIGHT_LABEL, QColor(0, 0, 0, 0)},
    {&DIMMING_LIGHT_CLICK, QColor(0, 0, 0, 0)},
    {&DIMMING_LIGHT_INVISIBLE, QColor(0, 0, 0, 0)},
    {&DIMMING_LIGHT_INVALID, QColor(255, 255, 255, 255)},
    {&RGB_LIGHT_BRIGHTNESS, QColor(255, 153, 0, 255)},
    {&RGB_LIGHT_CONTOUR, QColor(255, 153, 0, 255)},
    {&RGB_LIGHT_INVISIBLE, QColor(0, 0, 0, 0)},
    {&RGB_LIGHT_INVALID, QColor(0, 0, 0, 0)},
    {&DYNAMIC_LIGHT_ZONE, QColor(255, 255, 51, 255)},
    {&DYNAMIC_LIGHT_STATE, QColor(255, 255, 51, 255)},
    {&DYNAMIC_LIGHT_LABEL, QColor(0, 0, 0, 0)},
    {&DYNAMIC_LIGHT_CLICK, QColor(0, 0, 0, 0)},
    {&DYNAMIC_LIGHT_INVISIBLE, QColor(0, 0, 0, 0)},
    {&DYNAMIC_LIGHT_INVALID, QColor(255, 255, 255, 255)},
    {&SHUTTER_CONTROL_FRAME, QColor(215, 127, 51, 255)},
    {&SHUTTER_CONTROL_ROLL, QColor(215, 127, 51, 255)},
    {&CURTAIN_CONTROL_FRAME, QColor(215, 127, 51, 255)},
    {&CURTAIN_CONTROL_ROLL, QColor(215, 127, 51, 255)},
    {&BLIND_CONTROL_FRAME, QColor(215, 127, 51, 255)},
    {&BLIND_CONTROL_ROLL, QColor(215, 127, 51, 255)},
    {&SHUTTER_CONTROL_LABEL, QColor(0, 0, 0, 0)},
    {&SHUTTER_CONTROL_CLICK, QColor(0, 0, 0, 0)},
    {&SHUTTER_CONTROL_INVISIBLE, QColor(0, 0, 0, 0)},
    {&CURTAIN_CONTROL_LABEL, QColor(0, 0, 0, 0)},
    {&CURTAIN_CONTROL_CLICK, QColor(0, 0, 0, 0)},
    {&CURTAIN_CONTROL_INVISIBLE, QColor(0, 0, 0, 0)},
    {&BLIND_CONTROL_LABEL, QColor(0, 0, 0, 0)},
    {&BLIND_CONTROL_CLICK, QColor(0, 0, 0, 0)},
    {&BLIND_CONTROL_INVISIBLE, QColor(0, 0, 0, 0)},
    {&CAMERA_BEAM, QColor(255, 134, 172, 136)},
    {&CAMERA_FRAME, QColor(255, 134, 172, 136)},
    {&CAMERA_ZONE, QColor(255, 134, 172, 136)},
    {&CAMERA_LABEL, QColor(0, 0, 0, 0)},
    {&CAMERA_CLICK, QColor(0, 0, 0, 0)},
    {&DOORPHONE_FRAME, QColor(224, 164, 212, 255)},
    {&DOORPHONE_BEAM, QColor(224, 164, 212, 136)},
    {&DOORPHONE_INVALID, QColor(0, 0, 0, 0)},
    {&FIRESENSOR_FILL, QColor(255, 0, 0, 255)},
    {&FIRESENSOR_BORDER, QColor(0, 0, 0, 0)},
    {&FIRESENSOR_SIGN, QColor(255, 0, 0, 255)},
    {&FIRESENSOR_NOTACTIVE, QColor(0, 0, 0, 0)},
    {&INTRUDERSENSOR_FILL, QColor(0, 0, 0, 0)},
    {&INTRUDERSENSOR_BORDER, QColor(255, 0, 0, 255)},
    {&INTRUDERSENSOR_SIGN, QColor(255, 0, 0, 255)},
    {&INTRUDERSENSOR_INVISIBLE, QColor(0, 0, 0, 0)},
    {&LEAKAGESENSOR_FILL, QColor(94, 197, 234, 255)},
    {&LEAKAGESENSOR_BORDER, QColor(0, 0, 0, 0)},
    {&LEAKAGESENSOR_SIGN, QColor(94, 197, 234, 255)},
    {&LEAKAGESENSOR_NOTACTIVE, QColor(0, 0, 0, 0)},
    {&DOOR_GREEN, QColor(0, 255, 0, 77)},
    {&DOOR_RED, QColor(255, 0, 0, 255)},
    {&DOOR_RED2, QColor(255, 128, 0, 191)},
    {&DOOR_INVISIBLE, QColor(0, 0, 0, 0)},
    {&TURNSTILE_RED, QColor(255, 0, 0, 255)},
    {&TURNSTILE_GREEN, QColor(0, 255, 0, 77)},
    {&TURNSTILE_RED2, QColor(255, 128, 0, 190)},
    {&TURNSTILE_GATE_GREEN, QColor(0, 255, 0, 255)},
    {&TURNSTILE_GATE_RED, QColor(255, 0, 0, 255)},
    {&TURNSTILE_INVISIBLE, QColor(0, 0, 0, 0)},
    {&AUDIO_RENDERER_FRAME, QColor(90, 238, 183, 255)},
    {&AUDIO_RENDERER_STATE, QColor(90, 238, 183, 255)},
    {&AUDIO_RENDERER_LABEL, QColor(0, 0, 0, 0)},
    {&AUDIO_RENDERER_CLICK, QColor(0, 0, 0, 0)},
    {&VIDEO_RENDERER_FRAME, QColor(90, 238, 183, 255)},
    {&VIDEO_RENDERER_STATE, QColor(51, 51, 51, 255)},
    {&VIDEO_RENDERER_LABEL, QColor(0, 0, 0, 0)},
    {&VIDEO_RENDERER_CLICK, QColor(0, 0, 0, 0)},
    {&VIDEO_RENDERER_ZONE, QColor(0, 0, 0, 0)},
    {&POOL_CONTROL_FRAME, QColor(102, 204, 251, 255)},
    {&POOL_CONTROL_ZONE, QColor(56, 133, 169, 255)},
    {&POOL_CONTROL_LABEL, QColor(0, 0, 0, 0)},
    {&POOL_CONTROL_CLICK, QColor(0, 0, 0, 0)},
};

} // namespace

QColor controlColor(const char *key)
{
    // With no skin object the result is an invalid QColor, the same as for a missing property.
    QObject *skin = Engine::skinSettings();
    if (!skin)
        return QColor();
    const QVariant v = skin->property(key);
    // A stored QColor is returned as it is, even when it is invalid.
    if (v.userType() == QMetaType::QColor)
        return v.value<QColor>();
    // Other types are used only when the conversion gives a valid colour; for example, a string
    // property "#ff0000" converts to opaque red. A string that does not parse is dropped.
    if (v.canConvert<QColor>()) {
        const QColor c = v.value<QColor>();
        if (c.isValid())
            return c;
    }
    // Also reached for an unset property, which yields an invalid QVariant that cannot convert.
    return QColor();
}

void updateControlsColors()
{
    // Each keyed global takes whatever controlColor returns, so with no skin loaded every one of
    // them becomes an invalid colour until resetControlsColors runs.
    for (const ControlColorKey &k : KEYS)
        *k.color = controlColor(k.key);
}

void resetControlsColors()
{
    // Overwrites every listed global, including those with skin keys, so any skin colours read
    // earlier are lost.
    for (const Start &s : STARTS)
        *s.color = s.value;
}

const ControlColorKey *controlColorKeys(int *count)
{
    // The count is optional: a null pointer just skips it. Example: sizeof(KEYS) / sizeof(KEYS[0])
    // gives 27 here.
    if (count)
        *count = int(sizeof(KEYS) / sizeof(KEYS[0]));
    // The returned table is static and lives for the whole program.
    return KEYS;
}

} // namespace Vrel::Glent::Logic::Controls
