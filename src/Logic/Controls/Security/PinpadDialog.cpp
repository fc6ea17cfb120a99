/*
 * Wraps one "PinpadBar" expand bar. open creates the bar from the host's view and wires its
 * checkPwd and closed signals. checkPwd vets the entry and emits accepted, and barClosed drops the
 * bar and emits closed. A non-null m_bar means the pad is open, so open refuses a second pad.
 */
#include "Logic/Controls/Security/PinpadDialog.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/Security/PinCheck.h"
#include "System/CoreOptions.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Controls::Security {

using Engineries::Security::PinCheck;

PinpadDialog::PinpadDialog(QObject *parent) : QObject(parent) {}

PinpadDialog::~PinpadDialog()
{
    if (m_bar) {
        // Disconnecting first keeps the bar's closed signal from reaching this object while it is
        // being destroyed.
        disconnect(m_bar, nullptr, this, nullptr);
        m_bar->close();
    }
}

bool PinpadDialog::open(Engineries::IObjectHost *host)
{
    if (m_bar)
        return false;
    auto *view = dynamic_cast<Engine::VrelView *>(host);
    Engine::ExpandBar *bar = view ? view->createExpandBar(QStringLiteral("PinpadBar")) : nullptr;
    if (!bar)
        return false;
    m_bar = bar;
    connect(bar, SIGNAL(checkPwd(QString)), this, SLOT(checkPwd(QString)));
    connect(bar, SIGNAL(closed()), this, SLOT(barClosed()));
    // UniqueConnection lets repeated opens share a single connection to the location-change
    // signal.
    if (view->global())
        connect(view->global(), &Engine::QmlGlobal::beginLocChange, this, &PinpadDialog::close,
                Qt::UniqueConnection);
    bar->setProperty("waitSeconds", 0);
    bar->open();
    return true;
}

void PinpadDialog::close()
{
    if (m_bar)
        m_bar->close();
}

void PinpadDialog::linkDown()
{
    if (!m_bar)
        return;
    m_bar->setProperty("linkDown", true);
    m_bar->setProperty("correctPwd", false);
}

void PinpadDialog::refuse()
{
    const qint64 wait = PinCheck::remainingLockMs();
    // The remaining lock time is rounded up to whole seconds: 1500 ms shows 2, 1 ms shows 1, and 0
    // ms shows 0.
    m_bar->setProperty("waitSeconds", int((wait + 999) / 1000));
    m_bar->setProperty("correctPwd", false);
}

void PinpadDialog::checkPwd(const QString &pwd)
{
    if (!m_bar)
        return;
    m_bar->setProperty("linkDown", false);
    if (!GetCoreOptions()->loopback() && PinCheck::check(pwd) != PinCheck::Accepted) {
        refuse();
        return;
    }
    m_bar->setProperty("waitSeconds", 0);
    emit accepted();
}

void PinpadDialog::barClosed()
{
    if (m_bar)
        disconnect(m_bar, nullptr, this, nullptr);
    m_bar.clear();
    emit closed();
}

} // namespace Vrel::Glent::Logic::Controls::Security
