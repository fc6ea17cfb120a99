/*
 * Drives a blind with travel (open, close, stop) and slat rotation. With the controller each
 * command is a BOOL true on its channel, and state is read back only from twelve feedback channels
 * decoded in processVariable. In loopback mode two timers simulate the motion: one steps the level
 * until 0 or 100, the other steps the angle until -90 or 90. isOpened, isClosed and running then
 * read that simulated state. Every change ends in notify, which emits changed and runningChanged.
 */
#include "Logic/Engineries/Mechanics/BlindObject.h"

#include "Logic/Controls/Mechanics/BlindControl.h"
#include "Logic/Engineries/Mechanics/MotorDecoding.h"
#include "System/CoreOptions.h"

#include <algorithm>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

BlindObject::BlindObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                         QObject *parent)
    : MechObject(Blind, record, link, parent)
{
    // Both timers tick at the same rate. Each is started by its commands and stopped at an end or
    // by stop.
    m_demoTimer.setInterval(DemoStepMs);
    m_rotationTimer.setInterval(DemoStepMs);
    connect(&m_demoTimer, &QTimer::timeout, this, &BlindObject::doClose);
    connect(&m_rotationTimer, &QTimer::timeout, this, &BlindObject::doRotate);
    if (GetCoreOptions()->loopback()) {
        // Loopback has no feedback: six flags only become valid, and the other four are set to
        // true. With level and angle also marked valid, isValid holds at once.
        for (FeedbackFlag *f :
             {&m_opening, &m_opened, &m_closing, &m_rotatingMinus, &m_minusEnd, &m_rotatingPlus})
            f->valid = true;
        for (FeedbackFlag *f : {&m_closed, &m_stopped, &m_plusEnd, &m_rotationStopped})
            f->set(true);
        m_levelValid = m_angleValid = true;
        return;
    }
    for (unsigned index :
         {unsigned(IdxOpening), unsigned(IdxOpened), unsigned(IdxClosing), unsigned(IdxClosed),
          unsigned(IdxStopped), unsigned(IdxLevel), unsigned(IdxRotatingMinus), unsigned(IdxMinusEnd),
          unsigned(IdxRotatingPlus), unsigned(IdxPlusEnd), unsigned(IdxRotationStopped), unsigned(IdxAngle)})
        listenVariable(index);
}

BlindObject::~BlindObject() = default;

void BlindObject::open()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxOpen, true);
        return;
    }
    m_motion = Opening;
    m_demoTimer.start();
    notify();
}

void BlindObject::close()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxClose, true);
        return;
    }
    m_motion = Closing;
    m_demoTimer.start();
    notify();
}

void BlindObject::stop()
{
    // Stop halts both travel and rotation, so both stop commands go out.
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxStop, true);
        sendBool(IdxRotateStop, true);
        return;
    }
    m_motion = Still;
    m_rotation = NoRotation;
    m_demoTimer.stop();
    m_rotationTimer.stop();
    notify();
}

void BlindObject::rotateMinus()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxRotateMinus, true);
        return;
    }
    m_rotation = RotatingMinus;
    m_rotationTimer.start();
    notify();
}

void BlindObject::rotatePlus()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxRotatePlus, true);
        return;
    }
    m_rotation = RotatingPlus;
    m_rotationTimer.start();
    notify();
}

int BlindObject::stepAngle(int angle, int rotation)
{
    // Minus clamps at -90, and plus jumps straight to 90 from one step or less below it. Neither
    // end is overshot, so the end checks in doRotate hit exactly.
    if (rotation == RotatingMinus)
        return std::max(angle - DemoAngleStep, -90);
    if (rotation == RotatingPlus)
        return angle >= 90 - DemoAngleStep ? 90 : angle + DemoAngleStep;
    return angle;
}

void BlindObject::doClose()
{
    m_level = stepLevel(m_level, m_motion);
    m_levelValid = true;
    // Reaching 0 (opened) or 100 (closed) ends the motion; in loopback mode isOpened and isClosed
    // test these two values.
    if (m_level == 0 || m_level == 100) {
        m_motion = Still;
        m_demoTimer.stop();
    }
    notify();
}

void BlindObject::doRotate()
{
    m_angle = stepAngle(m_angle, m_rotation);
    m_angleValid = true;
    if (m_angle == -90 || m_angle == 90) {
        m_rotation = NoRotation;
        m_rotationTimer.stop();
    }
    notify();
}

void BlindObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    FeedbackFlag *flag = nullptr;
    switch (index) {
    case IdxOpening:
        flag = &m_opening;
        break;
    case IdxOpened:
        flag = &m_opened;
        break;
    case IdxClosing:
        flag = &m_closing;
        break;
    case IdxClosed:
        flag = &m_closed;
        break;
    case IdxStopped:
        flag = &m_stopped;
        break;
    case IdxRotatingMinus:
        flag = &m_rotatingMinus;
        break;
    case IdxMinusEnd:
        flag = &m_minusEnd;
        break;
    case IdxRotatingPlus:
        flag = &m_rotatingPlus;
        break;
    case IdxPlusEnd:
        flag = &m_plusEnd;
        break;
    case IdxRotationStopped:
        flag = &m_rotationStopped;
        break;
    case IdxLevel:
        decodeInt(m_level, m_levelValid, valid, value);
        break;
    case IdxAngle:
        decodeInt(m_angle, m_angleValid, valid, value);
        break;
    default:
        break;
    }
    // Only the ten flag channels set a flag. Level and angle were decoded in their own cases, and
    // unknown channels still notify.
    if (flag)
        decodeFlag(*flag, valid, value);
    notify();
}

bool BlindObject::isValid() const
{
    // Validity is the ten feedback flags plus the angle.
    for (const FeedbackFlag *f : {&m_opening, &m_opened, &m_closing, &m_closed, &m_stopped, &m_rotatingMinus,
                                  &m_minusEnd, &m_rotatingPlus, &m_plusEnd, &m_rotationStopped}) {
        if (!f->valid)
            return false;
    }
    return m_angleValid;
}

bool BlindObject::isOpened() const
{
    // Loopback reads the simulated level; with the controller, the opened and closed feedback
    // flags decide.
    return GetCoreOptions()->loopback() ? m_level == 0 : m_opened.on();
}

bool BlindObject::isClosed() const
{
    return GetCoreOptions()->loopback() ? m_level == 100 : m_closed.on();
}

bool BlindObject::running() const
{
    if (GetCoreOptions()->loopback())
        return m_motion != Still || m_rotation != NoRotation;
    // With the controller, the blind runs while any of the four motion feedback flags is on.
    return m_opening.on() || m_closing.on() || m_rotatingMinus.on() || m_rotatingPlus.on();
}

void BlindObject::notify()
{
    emit changed();
    emit runningChanged();
}

QSharedPointer<Controls::IEngineeringControl3D> BlindObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::Mechanics::BlindControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
