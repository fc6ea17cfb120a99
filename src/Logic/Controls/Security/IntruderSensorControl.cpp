/*
 * Draws an intrusion sensor from its guard and alarm flags and from the last side-bar state a
 * transition finished in, and lets the user arm or disarm it through a PinpadDialog. A tap in the
 * exclusive state opens the pad and stores the wanted guard value. The pad's accepted signal sends
 * that value through pinpadPwd, and its closed signal clears it.
 */
#include "Logic/Controls/Security/IntruderSensorControl.h"

#include "Engine/Scene/Control.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Security/PinpadDialog.h"
#include "Logic/Controls/Security/SensorControl.h"
#include "Logic/Engineries/Security/IntruderSensorObject.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Controls::Security {

namespace {
constexpr int Exclusive = 3; // side-bar state in which the zones can be touched
constexpr float DefaultContourWidth = 6.0f;
} // namespace

IntruderSensorControl::IntruderSensorControl(Engineries::Security::IntruderSensorObject *sensor, QObject *parent)
    : IEngineeringControl3D(sensor, parent), BlinkControl(INTRUDER_SENSOR), m_sensor(sensor),
      m_pinpad(new PinpadDialog(this))
{
    connect(m_pinpad, &PinpadDialog::accepted, this, &IntruderSensorControl::pinpadPwd);
    connect(m_pinpad, &PinpadDialog::closed, this, &IntruderSensorControl::disconnectPinpad);
}

IntruderSensorControl::~IntruderSensorControl() = default;

bool IntruderSensorControl::Forced()
{
    return m_sensor && m_sensor->isGuarded() && m_sensor->isAlarm();
}

void IntruderSensorControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    if (!m_control)
        return;
    m_zone = m_control->surface(QStringLiteral("Z"));
    if (m_zone) {
        // The contour is built before its width and colour are set. The width is the view's "iaw"
        // UI property when that reads as a positive number, otherwise 6.
        m_zone->buildContour();
        float width = DefaultContourWidth;
        if (auto *view = m_sensor ? dynamic_cast<Engine::VrelView *>(m_sensor->host()) : nullptr) {
            // The UI metric "iaw", when the interface has one.
            if (QObject *ui = view->uiSettings()) {
                bool ok = false;
                const float w = ui->property("iaw").toFloat(&ok);
                if (ok && w > 0)
                    width = w;
            }
        }
        m_zone->contourWidth = width;
        m_zone->lit = false;
    }
    m_control->marker = SensorControl::IntrusionMarker;
}

void IntruderSensorControl::Awake()
{
    IEngineeringControl3D::Awake();
    if (m_zone)
        m_zone->enable(active() && m_lastTarget == Exclusive, 0);
}

void IntruderSensorControl::Sleep()
{
    IEngineeringControl3D::Sleep();
    BlinkOff();
    m_pinpad->close();
}

void IntruderSensorControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    // Alpha is sampled after the base class has animated it, because updateColors overwrites alpha
    // and then restores this value. Only a finished transition (progress 1) moves m_lastTarget.
    m_opacity = m_control ? m_control->alpha : 0.0f;
    if (progress == 1.0f) {
        m_lastTarget = targetState;
        if (m_zone)
            m_zone->enable(targetState == Exclusive && active(), 0);
    }
    updateColors();
}

void IntruderSensorControl::updateColors()
{
    const bool guarded = m_sensor && m_sensor->isGuarded();
    const bool alarm = guarded && m_sensor->isAlarm();
    // Only a guarded sensor in alarm blinks; disarming one in alarm stops it.
    SetBlink(alarm);
    if (m_control) {
        QColor contour = INTRUDERSENSOR_INVISIBLE;
        QColor sign = INTRUDERSENSOR_INVISIBLE;
        m_control->alpha = m_opacity;
        // A guarded sensor shows the contour, and in alarm also the sign with blinking alpha. An
        // unguarded sensor in the exclusive view shows both at half opacity. Otherwise both stay
        // invisible at the sampled opacity.
        if (guarded) {
            contour = INTRUDERSENSOR_BORDER;
            if (alarm) {
                sign = INTRUDERSENSOR_SIGN;
                m_control->alpha = getBlinkValue();
            }
        } else if (m_lastTarget == Exclusive) {
            contour = INTRUDERSENSOR_BORDER;
            sign = INTRUDERSENSOR_SIGN;
            m_control->alpha = 0.5f;
        }
        m_control->setSharedColor(sign);
        if (m_zone) {
            // A zone with a contour is outlined and left unfilled; a zone without one takes the
            // contour colour as its fill.
            if (m_zone->hasContour()) {
                m_zone->contourColor = contour;
                m_zone->fillColor = INTRUDERSENSOR_INVISIBLE;
            } else {
                m_zone->fillColor = contour;
            }
        }
    }
    IEngineeringControl3D::updateColors();
}

void IntruderSensorControl::OnClick(int)
{
    // Ignored outside the exclusive view, with no sensor, or while a pad is already open, so one
    // PIN entry answers one tap.
    if (m_lastTarget != Exclusive || !m_sensor || m_pinpad->isOpen())
        return;
    const bool guard = !m_sensor->isGuarded();
    // The wanted value is the opposite of the state seen at the tap: a guarded sensor stores
    // false, to disarm. It is stored only if a pad actually opened.
    if (m_pinpad->open(m_sensor->host()))
        m_pendingGuard = guard;
}

void IntruderSensorControl::pinpadPwd()
{
    if (!m_sensor)
        return;
    // Outside loopback mode, a missing controller link keeps the pad open and shows the failure
    // instead of sending the command.
    if (!GetCoreOptions()->loopback() && !m_sensor->link().Connected()) {
        qInfo() << "Intrusion sensor" << m_sensor->devId() << "command not sent: no controller connection";
        m_pinpad->linkDown();
        return;
    }
    m_sensor->setGuard(m_pendingGuard);
    m_pinpad->close();
}

void IntruderSensorControl::disconnectPinpad()
{
    m_pendingGuard = false;
}

} // namespace Vrel::Glent::Logic::Controls::Security
