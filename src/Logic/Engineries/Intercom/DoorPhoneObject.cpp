/*
 * Turns intercom-link variables into a door phone's call state and ring, and sends its call
 * commands back as link variables. Every instance, panels included through the protected
 * constructor, adds itself to a static registry when built and removes itself when destroyed;
 * pool() hands that registry to the intercom directory. Incoming variables enter through
 * ProcessVariable, which passes the caller string to incomingCall and the state integer to
 * setState. setState picks the event-bar message and starts or stops the ring from the old and new
 * state. Commands such as acceptCall only send; the state changes only when the service reports
 * it.
 */
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"

#include "Logic/Controls/Intercom/DoorPhoneControl.h"
#include "Logic/Engineries/Intercom/CameraObject.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Media/Audio/VrelAudioBase.h"
#include "Synchronizer/VrexManager.h"

#include <QDebug>

#include <algorithm>

namespace Vrel::Glent::Logic::Engineries {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

// A function-local static, so the registry exists on its first use. It holds raw pointers, which
// stay valid only because each destructor erases its own entry.
std::vector<DoorPhoneObject *> &doorPhones()
{
    static std::vector<DoorPhoneObject *> list; // global: the intercom link reads the door phones alive
    return list;
}

// The first DTMF entry of the record is the door's unlock command.
QString unlockCommand(const Project::DoorPhone &record)
{
    // Null and empty entries are skipped, so the first non-empty value wins: entries null, "" and
    // "#5" give "#5". A record with no usable entry gives an empty command, which pass() refuses
    // to send.
    for (const auto &dtmf : record.dtmf) {
        if (dtmf && !dtmf->value.isEmpty())
            return dtmf->value;
    }
    return {};
}

} // namespace

// The delegated constructor has already put the object in the pool and registered its identifiers.
// The camera is kept only when it really is a CameraObject; otherwise m_camera stays null and
// videoUrl and videoCodec return empty strings.
DoorPhoneObject::DoorPhoneObject(const Project::DoorPhone &record, QSharedPointer<EngineeringObject> camera,
                                 Synchronizer::VrexManager &companion, QObject *parent)
    : DoorPhoneObject(DoorPhone, record, companion, parent)
{
    m_unlockCmd = unlockCommand(record);
    if (camera && qobject_cast<CameraObject *>(camera.data()))
        m_camera = camera;
}

DoorPhoneObject::DoorPhoneObject(qint32 type, const Project::EngineryData &record,
                                 Synchronizer::VrexManager &companion, QObject *parent)
    : EngineeringObject(type, record, companion, parent)
{
    doorPhones().push_back(this);
    listenCompanion();
}

DoorPhoneObject::~DoorPhoneObject()
{
    auto &list = doorPhones();
    // Erase-remove drops every copy of this pointer, so pool() never hands out a destroyed door
    // phone.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // A ring started with playDoorphone(this) is stopped with the same pointer before the object
    // goes.
    if (m_state == Ringing)
        ring(false);
}

const std::vector<DoorPhoneObject *> &DoorPhoneObject::pool()
{
    return doorPhones();
}

void DoorPhoneObject::listenCompanion()
{
    // The intercom service is reached in loopback mode too, so this does not depend on it.
    link().RegisterEngObject(variableId(IdxIncomingCall), this);
    // Only the two per-device identifiers are registered here. The shared speaker-muted identifier
    // is taken by IntercomDirectory, which hands it to every door phone.
    link().RegisterEngObject(variableId(IdxCallState), this);
}

void DoorPhoneObject::ProcessVariable(const Variable &variable)
{
    const quint32 id = variable.getId();
    const Value &value = variable.getVal();
    // This whole identifier is checked before the per-device ones, because it reaches every door
    // phone.
    if (id == SpeakerMutedId) {
        qDebug() << "IsMuteMicrophone";
        if (variable.isValid() && value.typeIs(Value::BOOL))
            setSpeakerMuted(value.GetBool());
        else
            qDebug() << "IsMuteMicrophone wrong type " << int(value.GetType());
        return;
    }
    if (id == variableId(IdxIncomingCall)) {
        incomingCall(variable);
        return;
    }
    if (id == variableId(IdxCallState)) {
        if (variable.isValid() && value.typeIs(Value::INT))
            setState(int(qint32(value.GetInt())));
        else
            logTypeError(value);
        return;
    }
    qDebug() << "Undefined id DoorPhoneObject::ProcessVariable" << id;
}

void DoorPhoneObject::incomingCall(const Variable &variable)
{
    qDebug() << "incoming call ";
    const Value &value = variable.getVal();
    if (!variable.isValid() || !value.typeIs(Value::STRING)) {
        qDebug() << "DoorPhoneObj::incomingCall: wrong val type" << int(value.GetType());
        return;
    }
    // The caller is stored before setState, so stateChanged listeners read the new name. If the
    // phone is already Ringing, setState returns early and the name changes without a signal.
    m_caller = value.GetString();
    qDebug().nospace() << "incoming call from: \"" << m_caller << '"';
    setState(Ringing);
}

void DoorPhoneObject::setState(int s)
{
    // A repeated report of the same state does nothing: no message and no signals.
    if (s == m_state)
        return;
    // Trace: Idle 0 to Ringing 1 adds the incoming-call message and starts the ring. Ringing then
    // goes to Connected 3, which drops the message, or to Idle 0, which adds a missed call. Any
    // other move out of Ringing only stops the ring.
    if (m_state == Ringing) {
        if (s == Connected) {
            delmessage();
            ring(false);
        } else if (s == Idle) {
            addmessage(QLatin1String(MissedCallKey));
            ring(false);
        } else {
            ring(false);
        }
    } else if (s == Ringing) {
        addmessage(QLatin1String(IncomingCallKey));
        ring(true);
    } else {
        ring(false);
    }
    // The new state is stored only after the messages and the ring have been handled.
    m_state = s;
    emit stateChanged();
    emit changed();
}

void DoorPhoneObject::ring(bool on)
{
    // With no host or no audio service, ring does nothing.
    Media::VrelAudioBase *audio = host() ? host()->audio() : nullptr;
    if (!audio)
        return;
    if (on)
        audio->playDoorphone(this);
    else
        audio->stopDoorphone(this);
}

void DoorPhoneObject::kavitate()
{
    ring(false);
}

void DoorPhoneObject::messageAccepted()
{
    EngineeringObject::messageAccepted();
    // The base class handles the acknowledgement first; then the ring stops.
    kavitate();
    emit mgsAccepted();
}

void DoorPhoneObject::setVolume(double v)
{
    // qFuzzyCompare cannot compare against zero, so both values are shifted by 1.0. Then 0 and
    // 1e-13 count as equal and nothing is emitted.
    if (qFuzzyCompare(v + 1.0, m_volume + 1.0))
        return;
    m_volume = v;
    emit volumeChanged();
}

void DoorPhoneObject::setSpeakerMuted(bool m)
{
    if (m == m_speakerMuted)
        return;
    m_speakerMuted = m;
    emit speakerMutedChanged();
}

void DoorPhoneObject::setMicrophoneMuted(bool m)
{
    if (m == m_microphoneMuted)
        return;
    m_microphoneMuted = m;
    // Only the local flag changes here; mute() is the path that also sends it to the service.
    emit muted(m);
}

CameraObject *DoorPhoneObject::camera() const
{
    // Returns null when no camera was kept.
    return qobject_cast<CameraObject *>(m_camera.data());
}

QString DoorPhoneObject::videoUrl() const
{
    const CameraObject *c = camera();
    return c ? c->getPath() : QString();
}

QString DoorPhoneObject::videoCodec() const
{
    const CameraObject *c = camera();
    return c ? c->getCodec() : QString();
}

QString DoorPhoneObject::icon() const
{
    return QStringLiteral("image://glent/Intercom/Doorphone.svg");
}

QSharedPointer<Controls::IEngineeringControl3D> DoorPhoneObject::getControl(ControlRecord)
{
    // Each call builds a new control bound to this door phone.
    return QSharedPointer<Controls::Intercom::DoorPhoneControl>::create(this);
}

// The call commands go to the service; the state follows from what the service reports.
void DoorPhoneObject::acceptCall()
{
    // No local state change here; Connected arrives later through the call-state variable.
    sendBool(IdxAnswer, true);
}

void DoorPhoneObject::closeCall()
{
    sendBool(IdxHangUp, true);
}

void DoorPhoneObject::pass()
{
    // Nothing is sent when no unlock command was found; panels never have one.
    if (m_unlockCmd.isEmpty()) {
        qDebug() << "Door phone" << devId() << "has no unlock command";
        return;
    }
    sendString(IdxOpenDoor, m_unlockCmd);
}

void DoorPhoneObject::mute()
{
    // The local flag flips first, and the new value is sent to the service. For example, false
    // becomes true, and true is sent.
    setMicrophoneMuted(!m_microphoneMuted);
    sendBool(IdxMicrophone, m_microphoneMuted);
}

void DoorPhoneObject::sendDTMF(const QString &digits)
{
    sendString(IdxDtmf, digits);
}

void DoorPhoneObject::sendCommand(const QString &command)
{
    // Commands travel the same way as DTMF digits.
    sendDTMF(command);
}

} // namespace Vrel::Glent::Logic::Engineries
