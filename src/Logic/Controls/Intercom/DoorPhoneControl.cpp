/*
 * Draws a door phone as two surfaces in fixed colours and follows the phone's state while awake.
 * Awake connects to stateChanged and Sleep disconnects from it. A ringing state runs a looping
 * animation whose value fades both surfaces on every step. Taps, call commands and the bar's
 * closing are passed to the phone or to its single DoorPhoneCallBar.
 */
#include "Logic/Controls/Intercom/DoorPhoneControl.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Intercom/DoorPhoneCallBar.h"
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"

namespace Vrel::Glent::Logic::Controls::Intercom {

using Engineries::DoorPhoneObject;

namespace {
const QString FrameSurface = QStringLiteral("F");
const QString BeamSurface = QStringLiteral("Z");

// The colour dimmed towards transparent by `fade` (0: as it is, 1: half its alpha).
QColor pulsed(const QColor &c, float fade)
{
    QColor out = c;
    out.setAlphaF(c.alphaF() * (1.0 - 0.5 * double(fade)));
    return out;
}
} // namespace

DoorPhoneControl::DoorPhoneControl(DoorPhoneObject *phone, QObject *parent)
    : IEngineeringControl3D(phone, parent), m_phone(phone)
{
    m_pulse.setStartValue(0.0f);
    // One beat rises from 0 to 1 at its midpoint and falls back, so the fade peaks 400 ms into
    // each 800 ms loop; a loop count of -1 repeats until stopped.
    m_pulse.setKeyValueAt(0.5, 1.0f);
    m_pulse.setEndValue(0.0f);
    m_pulse.setDuration(PulseMs);
    m_pulse.setLoopCount(-1);
    // Each animation step repaints the surfaces.
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, &DoorPhoneControl::updateColors);
}

DoorPhoneControl::~DoorPhoneControl() = default;

void DoorPhoneControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    m_frame = m_control ? m_control->surface(FrameSurface) : nullptr;
    m_beam = m_control ? m_control->surface(BeamSurface) : nullptr;
}

void DoorPhoneControl::Awake()
{
    if (m_phone) {
        // UniqueConnection keeps repeated Awake calls from connecting twice.
        connect(m_phone, &DoorPhoneObject::stateChanged, this, &DoorPhoneControl::stateChanged,
                Qt::UniqueConnection);
    }
    IEngineeringControl3D::Awake();
    if (m_frame)
        m_frame->enable(active(), 0);
    if (m_beam)
        m_beam->enable(active(), 1);
    // Brings the pulse, colours and sipState in line with a state that may have changed while
    // asleep.
    stateChanged();
}

void DoorPhoneControl::Sleep()
{
    if (m_phone) {
        disconnect(m_phone, &DoorPhoneObject::stateChanged, this, &DoorPhoneControl::stateChanged);
    }
    m_pulse.stop();
    IEngineeringControl3D::Sleep();
}

void DoorPhoneControl::stateChanged()
{
    const int state = m_phone ? m_phone->getState() : DoorPhoneObject::Unknown;
    if (state == DoorPhoneObject::Ringing) {
        // Not restarted on a repeated Ringing, so the beat keeps its phase.
        if (m_pulse.state() != QAbstractAnimation::Running)
            m_pulse.start();
    } else {
        m_pulse.stop();
    }
    updateColors();
    emit sipState(state);
}

void DoorPhoneControl::OnClick(int)
{
    openBar();
}

void DoorPhoneControl::openBar()
{
    if (DoorPhoneCallBar *bar = DoorPhoneCallBar::of(m_phone))
        bar->open();
}

void DoorPhoneControl::closed()
{
    // Goes through of(), which makes the helper if the phone has none yet.
    if (DoorPhoneCallBar *bar = DoorPhoneCallBar::of(m_phone))
        bar->closed();
}

void DoorPhoneControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    updateColors();
}

void DoorPhoneControl::updateColors()
{
    // A stopped pulse gives fade 0, which leaves the plain colours.
    const float fade = pulsing() ? m_pulse.currentValue().toFloat() : 0.0f;
    if (m_frame)
        m_frame->fillColor = pulsed(DOORPHONE_FRAME, fade);
    if (m_beam)
        m_beam->fillColor = pulsed(DOORPHONE_BEAM, fade);
    IEngineeringControl3D::updateColors();
}

void DoorPhoneControl::acceptCall()
{
    if (m_phone)
        m_phone->acceptCall();
}

void DoorPhoneControl::closeCall()
{
    if (m_phone)
        m_phone->closeCall();
}

void DoorPhoneControl::pass()
{
    if (m_phone)
        m_phone->pass();
}

void DoorPhoneControl::mute()
{
    if (m_phone)
        m_phone->mute();
}

} // namespace Vrel::Glent::Logic::Controls::Intercom
