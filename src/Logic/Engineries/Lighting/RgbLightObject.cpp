/*
 * Drives a coloured light whose colour is handled in HSV terms. In loopback mode the bar slots set
 * the colour directly through updateColor, and on/off only change its value. With the controller
 * the live slots do nothing: release sends the colour as a STRUCT of percentages, and state and
 * colour follow the feedback channels.
 */
#include "Logic/Engineries/Lighting/RgbLightObject.h"

#include "Logic/Controls/Lighting/RgbLightControl.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

#include <cmath>

namespace Vrel::Glent::Logic::Engineries {

using Scene = LightSceneOf<Project::EngineryTypes::RgbLight, QColor>;

RgbLightObject::RgbLightObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                               QObject *parent)
    : ILightObject(RgbLight, record, link, parent)
{
    // Loopback needs no report for the light to be known and valid, though both channels are still
    // listened to.
    if (GetCoreOptions()->loopback()) {
        m_initial = false;
        m_stateValid = m_colorValid = true;
        setValid(true);
    }
    listenVariable(IdxState);
    listenVariable(IdxColor);
}

RgbLightObject::~RgbLightObject() = default;

double RgbLightObject::getH() const
{
    const double h = m_color.hsvHueF();
    return h < 0 ? 0.0 : h;
}

Synchronizer::Value RgbLightObject::colorCommand(const QColor &color)
{
    Synchronizer::Value::List parts;
    for (int c : {color.red(), color.green(), color.blue()}) {
        Synchronizer::Value part;
        // Worked example: red 200 gives 200 * 100 / 255 = 78.4, sent as 78. It comes back as 198,
        // which gives 77.6 and is again sent as 78.
        part.SetInt(unsigned(std::lround(c * 100.0 / 255.0)));
        parts.append(part);
    }
    Synchronizer::Value v;
    v.SetStruct(parts);
    return v;
}

void RgbLightObject::lightOn()
{
    if (GetCoreOptions()->loopback())
        setV(m_lastValue);
    else
        sendBool(IdxOn, true);
}

void RgbLightObject::lightOff()
{
    if (GetCoreOptions()->loopback())
        setV(0);
    else
        sendBool(IdxOff, true);
}

void RgbLightObject::setHS(double h, double s)
{
    if (GetCoreOptions()->loopback())
        updateColor(h, s, getV());
}

void RgbLightObject::setV(double v)
{
    if (GetCoreOptions()->loopback())
        updateColor(getH(), getS(), v);
}

void RgbLightObject::updateColor(double h, double s, double v)
{
    h = qBound(0.0, h, 1.0);
    s = qBound(0.0, s, 1.0);
    v = qBound(0.0, v, 1.0);
    m_color = QColor::fromHsvF(h, s, v, 1.0);
    // On/off follows brightness. The last non-zero brightness is kept so that lightOn, through
    // setV(m_lastValue), returns to it; e.g. 0.6 survives an off that sets 0.
    m_on = v > 0;
    if (v > 0)
        m_lastValue = v;
    emit changed();
}

void RgbLightObject::releaseHS(double h, double s)
{
    if (!GetCoreOptions()->loopback())
        sendColorValue(h, s, getV());
}

void RgbLightObject::releaseV(double v)
{
    if (!GetCoreOptions()->loopback())
        sendColorValue(getH(), getS(), v);
}

void RgbLightObject::sendColorValue(double h, double s, double v)
{
    // Each part is clamped to 0..1 before the colour is built, so out-of-range bar values never
    // reach the command.
    sendValue(IdxSetColor, colorCommand(QColor::fromHsvF(qBound(0.0, h, 1.0), qBound(0.0, s, 1.0),
                                                         qBound(0.0, v, 1.0), 1.0)));
}

void RgbLightObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    // A type error keeps the previous state or colour. m_initial is cleared before the read, so
    // even a report that cannot be decoded ends the initial phase.
    try {
        if (index == IdxState) {
            m_initial = false;
            m_stateValid = valid;
            if (valid)
                m_on = value.GetBool();
        } else if (index == IdxColor) {
            m_initial = false;
            m_colorValid = valid;
            if (valid)
                m_color = value.getColor();
        }
    } catch (const Synchronizer::Value::TypeError &) {
        logTypeError(value);
    }
    // Runs for every channel, unknown ones too, so validity is republished and changed is emitted
    // each time.
    reported();
}

QSharedPointer<ILightScene> RgbLightObject::save() const
{
    return QSharedPointer<Scene>::create(m_color);
}

void RgbLightObject::load(QSharedPointer<ILightScene> scene)
{
    if (const auto *s = dynamic_cast<const Scene *>(scene.data())) {
        const QColor c = s->value;
        const double h = c.hsvHueF();
        // Qt gives hue -1 for a grey snapshot, and it is replaced by 0. updateColor also sets
        // on/off from the value, so a black snapshot switches the light off.
        updateColor(h < 0 ? 0.0 : h, c.hsvSaturationF(), c.valueF());
    }
}

bool RgbLightObject::isMatch(QSharedPointer<ILightScene> scene) const
{
    const auto *s = dynamic_cast<const Scene *>(scene.data());
    // The starting colour, transparent black, matches a black snapshot because rgb() reports the
    // colour as opaque.
    return s && s->value.rgb() == m_color.rgb();
}

QSharedPointer<Controls::IEngineeringControl3D> RgbLightObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::RgbLightControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries
