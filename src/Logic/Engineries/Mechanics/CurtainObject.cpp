/*
 * Drives a single-axis covering either through the controller or, in loopback mode, with a 500 ms
 * timer that moves its own level. Commands go out as BOOL true on the open, close or stop channel.
 * Feedback arrives through processVariable, which decodes each channel into its flag or the level
 * and then emits changed and runningChanged. In loopback mode no channel is listened to: the
 * motion field and the level answer the queries, and each timer tick steps the level by 10 until
 * it reaches 0 or 100. Each query checks the loopback option on every call to pick its source.
 */
#include "Logic/Engineries/Mechanics/CurtainObject.h"

#include "Logic/Controls/Mechanics/CurtainControl.h"
#include "Logic/Engineries/Mechanics/MotorDecoding.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Logic::Engineries::Mechanics {

CurtainObject::CurtainObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                             QObject *parent)
    : CurtainObject(Curtain, record, link, parent)
{
    // Only the public constructor does this, so outside loopback a curtain reports opened before
    // any feedback arrives; the shutter uses the protected constructor and starts with nothing
    // known.
    if (!GetCoreOptions()->loopback())
        m_opened.set(true);
}

CurtainObject::CurtainObject(qint32 type, const Project::EngineryData &record,
                             Synchronizer::VrexManager &link, QObject *parent)
    : MechObject(type, record, link, parent)
{
    m_demoTimer.setInterval(DemoStepMs);
    connect(&m_demoTimer, &QTimer::timeout, this, &CurtainObject::doClose);
    // The loopback queries read only the motion and the level, not these flag values; the flags
    // are made valid so that isValid, and with it the group summary, counts this motor.
    if (GetCoreOptions()->loopback()) {
        // Everything known; the queries answer from the loopback motion and level.
        for (FeedbackFlag *f : {&m_opening, &m_opened, &m_closing})
            f->valid = true;
        m_closed.set(true);
        m_stopped.set(true);
        m_levelValid = true;
        return;
    }
    // Only feedback channels are listened to; the command channels are only sent.
    for (unsigned index : {IdxOpening, IdxOpened, IdxClosing, IdxClosed, IdxStopped, IdxLevel})
        listenVariable(index);
}

CurtainObject::~CurtainObject() = default;

void CurtainObject::open()
{
    if (GetCoreOptions()->loopback())
        startDemo(Opening);
    else
        sendBool(IdxOpen, true);
}

void CurtainObject::close()
{
    if (GetCoreOptions()->loopback())
        startDemo(Closing);
    else
        sendBool(IdxClose, true);
}

void CurtainObject::stop()
{
    // Outside loopback the local state is left alone; the controller's stopped and moving flags
    // report the result.
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxStop, true);
        return;
    }
    m_motion = Still;
    m_demoTimer.stop();
    notify();
}

void CurtainObject::startDemo(int motion)
{
    m_motion = motion;
    m_demoTimer.start();
    notify();
}

// Steps in both directions, not only closing: closing from 95 gives 100 and stops the timer;
// opening from 5 gives 0 and stops it.
void CurtainObject::doClose()
{
    m_level = stepLevel(m_level, m_motion);
    m_levelValid = true;
    if (m_level == 0 || m_level == 100) {
        m_motion = Still;
        m_demoTimer.stop();
    }
    notify();
}

void CurtainObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    switch (index) {
    case IdxOpening:
        decodeFlag(m_opening, valid, value);
        break;
    case IdxOpened:
        decodeFlag(m_opened, valid, value);
        break;
    case IdxClosing:
        decodeFlag(m_closing, valid, value);
        break;
    case IdxClosed:
        decodeFlag(m_closed, valid, value);
        break;
    case IdxStopped:
        decodeFlag(m_stopped, valid, value);
        break;
    case IdxLevel:
        decodeInt(m_level, m_levelValid, valid, value);
        break;
    default:
        break;
    }
    // Emitted even for an unknown index or an undecodable value.
    notify();
}

bool CurtainObject::isValid() const
{
    // The opened and closed flags and the level are not part of validity, so a curtain can be
    // valid before its level is known.
    return m_opening.valid && m_closing.valid && m_stopped.valid;
}

bool CurtainObject::IsOpening() const
{
    return GetCoreOptions()->loopback() ? m_motion == Opening : m_opening.on();
}

bool CurtainObject::IsOpened() const
{
    // In loopback, level 0 is the open end and 100 the closed end.
    return GetCoreOptions()->loopback() ? m_level == 0 : m_opened.on();
}

bool CurtainObject::IsClosing() const
{
    return GetCoreOptions()->loopback() ? m_motion == Closing : m_closing.on();
}

bool CurtainObject::IsClosed() const
{
    return GetCoreOptions()->loopback() ? m_level == 100 : m_closed.on();
}

bool CurtainObject::IsStopped() const
{
    return GetCoreOptions()->loopback() ? m_motion == Still : m_stopped.on();
}

int CurtainObject::ClosenessLevel() const
{
    return m_level;
}

bool CurtainObject::running() const
{
    if (GetCoreOptions()->loopback())
        return m_motion != Still;
    // Outside loopback the stopped flag is not consulted; a flag counts only while it is valid.
    return m_opening.on() || m_closing.on();
}

void CurtainObject::notify()
{
    emit changed();
    emit runningChanged();
}

QSharedPointer<Controls::IEngineeringControl3D> CurtainObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Mechanics::CurtainControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
