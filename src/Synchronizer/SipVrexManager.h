#pragma once

#include "Synchronizer/VrexManager.h"

namespace Vrel::Glent::Synchronizer {

class IIntercomDirectory;

// The link to the intercom companion service on this machine (protocol version 2, 127.0.0.1, port
// 2000 unless the settings key "IntercomPort" says otherwise). It registers the selected panel's
// intercom account and the project's door phones, registers again when the selected panel changes,
// and carries the call variables of the door phones.
//
// Once started (reconnect()) it stays wanted: a lost connection is retried every 10 s and every new
// connection registers again. The loss of a working connection is announced once through alert()
// (a language key); failed retries during the same outage stay quiet.
//
// The registration carries the panel's intercom password: it goes to the local service only and is
// never logged.
class SipVrexManager : public VrexManager
{
    Q_OBJECT

public:
    static constexpr quint32 RegistrationId = 1000;
    static constexpr quint16 DefaultPort = 2000;
    static constexpr unsigned RetryMs = 10000;
    // Settings key of the service's port (deployment and tests).
    static constexpr const char *PortKey = "IntercomPort";
    // Language key of the alert announcing a lost service.
    static constexpr const char *AlertKey = "applicationMessageIntercomLost";

    explicit SipVrexManager(QObject *parent = nullptr);
    ~SipVrexManager() override;

    // The project's panels and door phones (null: none). Not owned; the caller clears it before the
    // directory goes.
    void setDirectory(IIntercomDirectory *directory) { m_directory = directory; }
    // How many alerts were emitted (for observers and tests).
    int alertCount() const { return m_alerts; }

signals:
    void alert(QString text);

public slots:
    void onConnected() override;
    void onDisconnected() override;
    // (Re)starts the link: a fresh connection, the receivers of the current project registered with
    // it. Called after every project load.
    void reconnect();
    // Sends the registration of the selected panel and the door phones.
    void sipConnect();
    // Stops the link for good (the program ends): not an outage, no alert.
    void shutDown();

private:
    IIntercomDirectory *m_directory = nullptr;
    bool m_established = false; // a connection is up (or was, until the loss is handled)
    bool m_restarting = false;  // our own stop(): no alert
    int m_alerts = 0;
};

} // namespace Vrel::Glent::Synchronizer
