/*
 * Ties one call-bar helper to each door phone: of() returns the phone's existing child or makes
 * one, so the helper lives and dies with its phone. A ringing state or an accepted call opens the
 * bar through the phone's host. The bar's buttons are wired straight to the phone's call slots,
 * and sipState passes each state change on while a bar is open. closed() drops the bar and undoes
 * all those connections.
 */
#include "Logic/Controls/Intercom/DoorPhoneCallBar.h"

#include "Logic/Engineries/IObjectHost.h"
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"

#include <QDebug>
#include <QQuickItem>

namespace Vrel::Glent::Logic::Controls::Intercom {

using Engineries::DoorPhoneObject;

DoorPhoneCallBar *DoorPhoneCallBar::of(DoorPhoneObject *phone)
{
    if (!phone)
        return nullptr;
    // Direct children only, so a second call returns the helper made by the first.
    if (auto *existing = phone->findChild<DoorPhoneCallBar *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new DoorPhoneCallBar(phone);
}

DoorPhoneCallBar::DoorPhoneCallBar(DoorPhoneObject *phone) : QObject(phone), m_phone(phone)
{
    connect(phone, &DoorPhoneObject::stateChanged, this, &DoorPhoneCallBar::stateChanged);
    connect(phone, &DoorPhoneObject::mgsAccepted, this, &DoorPhoneCallBar::open);
}

DoorPhoneCallBar::~DoorPhoneCallBar()
{
    if (m_bar) {
        // Disconnected first, so the bar's closing does not call closed() on an object being
        // destroyed.
        disconnect(m_bar, nullptr, this, nullptr);
        QMetaObject::invokeMethod(m_bar, "close");
    }
}

void DoorPhoneCallBar::stateChanged()
{
    // A call coming in shows its bar.
    if (m_phone->getState() == DoorPhoneObject::Ringing)
        open();
    emit sipState(m_phone->getState());
}

void DoorPhoneCallBar::open()
{
    if (m_bar) {
        // Already there: shown again (it may be folding away) rather than made twice.
        if (m_bar->property("state").toString() != QLatin1String("expanded"))
            QMetaObject::invokeMethod(m_bar, "open");
        emit sipState(m_phone->getState());
        return;
    }
    Engineries::IObjectHost *host = m_phone->host();
    // With no host, or a bar the host cannot make, the helper stays without a bar.
    QQuickItem *bar = host ? host->createBar(QLatin1String(BarName)) : nullptr;
    if (!bar)
        return;
    m_bar = bar;
    connect(bar, SIGNAL(answer()), m_phone, SLOT(acceptCall()));
    connect(bar, SIGNAL(hangUp()), m_phone, SLOT(closeCall()));
    connect(bar, SIGNAL(pass()), m_phone, SLOT(pass()));
    connect(bar, SIGNAL(mute()), m_phone, SLOT(mute()));
    connect(bar, SIGNAL(closed()), this, SLOT(closed()));
    // Signal to signal: every sipState emitted here is re-emitted by the bar.
    connect(this, SIGNAL(sipState(int)), bar, SIGNAL(sipState(int)));
    connect(m_phone, SIGNAL(muted(bool)), bar, SIGNAL(muted(bool)));
    qDebug() << "openbar state: " << m_phone->getState();
    bar->setProperty("hasDtfm", !m_phone->unlockCmd().isEmpty());
    bar->setProperty("url", m_phone->videoUrl());
    bar->setProperty("codec", m_phone->videoCodec());
    bar->setProperty("phone", QVariant::fromValue<QObject *>(m_phone));
    QMetaObject::invokeMethod(bar, "open");
    emit sipState(m_phone->getState());
}

void DoorPhoneCallBar::closed()
{
    QQuickItem *bar = m_bar;
    // Cleared first, so the bar counts as closed (isOpen is false) and a new request makes a new
    // bar.
    m_bar.clear();
    // Only a connected call is hung up; other states are not touched here.
    if (m_phone->getState() == DoorPhoneObject::Connected)
        m_phone->closeCall();
    if (bar) {
        disconnect(bar, nullptr, m_phone, nullptr);
        disconnect(bar, nullptr, this, nullptr);
        disconnect(this, nullptr, bar, nullptr);
        disconnect(m_phone, nullptr, bar, nullptr);
    }
    m_phone->kavitate();
}

} // namespace Vrel::Glent::Logic::Controls::Intercom
