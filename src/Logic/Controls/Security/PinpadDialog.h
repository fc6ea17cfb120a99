#pragma once

#include "Engine/Shell/ExpandBar.h"

#include <QObject>
#include <QPointer>
namespace Vrel::Glent::Logic::Engineries {
class IObjectHost;
}

namespace Vrel::Glent::Logic::Controls::Security {

// One PIN pad (the centre bar "PinpadBar") asked for by the alarm group or an intrusion sensor.
// The pad sends the four entered digits; with the controller they are checked against the
// project's PIN (wrong entries count towards the wait of PinCheck), in loopback mode every entry is
// accepted. What an accepted PIN does is the owner's: it answers with close() once the command is
// out, or with linkDown() when it could not go out. A location change closes the pad.
class PinpadDialog : public QObject
{
    Q_OBJECT

public:
    explicit PinpadDialog(QObject *parent = nullptr);
    ~PinpadDialog() override;

    // Opens the pad over the host's view. False when it is open already or no pad could be made.
    bool open(Engineries::IObjectHost *host);
    bool isOpen() const { return !m_bar.isNull(); }
    Engine::ExpandBar *bar() const { return m_bar; }

public slots:
    // Folds the pad away (it then reports closed()).
    void close();
    // The accepted PIN's command could not be sent: the pad shows the failure and stays open.
    void linkDown();

signals:
    void accepted();
    void closed();

private slots:
    void checkPwd(const QString &pwd);
    void barClosed();

private:
    void refuse();

    QPointer<Engine::ExpandBar> m_bar;
};

} // namespace Vrel::Glent::Logic::Controls::Security
