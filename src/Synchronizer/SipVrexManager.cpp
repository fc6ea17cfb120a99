#include "Synchronizer/SipVrexManager.h"

#include "Synchronizer/IIntercomDirectory.h"
#include "Synchronizer/LinkLog.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Synchronizer {

namespace {

Value text(const QString &s)
{
    Value v;
    v.SetString(s);
    return v;
}

Value integer(int i)
{
    Value v;
    // SetInt takes unsigned, so a negative argument wraps: -1 becomes 0xFFFFFFFF.
    v.SetInt(unsigned(i));
    return v;
}

Value record(const Value::List &parts)
{
    Value v;
    v.SetStruct(parts);
    return v;
}

quint16 configuredPort()
{
    bool ok = false;
    const uint port = GetCoreOptions()->value(QLatin1String(SipVrexManager::PortKey)).toUInt(&ok);
    // Falls back to DefaultPort when the option is missing, not numeric, 0 or above 65535. For
    // example, "70000" gives 2000.
    return ok && port > 0 && port <= 65535 ? quint16(port) : SipVrexManager::DefaultPort;
}

} // namespace

SipVrexManager::SipVrexManager(QObject *parent) : VrexManager(PROTOCOL_V2, parent, RetryMs, true)
{
    setPeer(QStringLiteral("127.0.0.1"), configuredPort());
    connect(GetCoreOptions(), &System::CoreOptions::panelIndexChanged, this, &SipVrexManager::sipConnect);
}

SipVrexManager::~SipVrexManager()
{
    m_restarting = true; // going away is not an outage
}

void SipVrexManager::reconnect()
{
    m_restarting = true;
    stop();
    m_established = false;
    // start() clears the base class's processor table, so the directory registers the current
    // receivers again after it.
    start(host(), port());
    m_restarting = false;
    if (m_directory)
        m_directory->attachReceivers(*this);
}

void SipVrexManager::shutDown()
{
    m_restarting = true;
    stop();
    m_established = false;
    m_restarting = false;
}

void SipVrexManager::onConnected()
{
    VrexManager::onConnected();
    m_established = true;
    qCDebug(lcLink) << "intercom service connected on port" << port();
    sipConnect();
}

void SipVrexManager::onDisconnected()
{
    // Only the loss of a working connection is an outage; a retry that fails is part of the same one.
    // The base class retries every RetryMs as long as the link is wanted.
    if (m_established && !m_restarting) {
        ++m_alerts;
        qCWarning(lcLink) << "intercom service lost; retrying every" << RetryMs / 1000 << "s";
        emit alert(QLatin1String(AlertKey));
    }
    m_established = false;
    VrexManager::onDisconnected();
}

void SipVrexManager::sipConnect()
{
    qCDebug(lcLink) << "SipVrexManager::sipConnect";
    IIntercomDirectory::Account panel;
    QVector<IIntercomDirectory::DoorPhone> phones;
    if (m_directory) {
        panel = m_directory->currentPanel();
        phones = m_directory->doorPhones();
    }
    const System::CoreOptions *options = GetCoreOptions();
    Value::List parts;
    parts << integer(1)
          << record({text(panel.address), text(panel.password), text(options->Package()),
                     text(options->Version()), text(options->Label())});
    // Door phones are listed only when the panel has a positive devId, and the panel's own device
    // is skipped. The result is [1, {address, password, package, version, label}, {phone address,
    // 0, phone name}, ...].
    if (panel.devId > 0) {
        for (const IIntercomDirectory::DoorPhone &phone : qAsConst(phones)) {
            if (phone.devId == panel.devId)
                continue; // the panel itself
            qCDebug(lcLink).nospace() << "reg doorphone \"" << phone.address << '"';
            parts << record({text(phone.address), integer(0), text(phone.name)});
        }
    }
    SendVariable(Variable(RegistrationId, record(parts)));
}

} // namespace Vrel::Glent::Synchronizer
