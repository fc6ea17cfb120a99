/*
 * Implements the base equipment object's default group and icon and its event-line calls, which go
 * to the host and are dropped when no host is set.
 */
#include "Logic/Engineries/IEngineeringObject.h"

#include <QDateTime>
#include <QDebug>

namespace Vrel::Glent::Logic::Engineries {

IEngineeringObject::IEngineeringObject(quint32 devId, const QString &name, QObject *parent)
    : QObject(parent), m_devId(devId), m_name(name)
{
}

IEngineeringObject::~IEngineeringObject() = default;

int IEngineeringObject::group() const
{
    qDebug() << "IEngineeringObject::group not implemented";
    return -1;
}

QString IEngineeringObject::icon() const
{
    return QStringLiteral("qrc:/Icons/Device.svg");
}

void IEngineeringObject::addmessage(QString text)
{
    // Stamped with the current local time.
    if (m_host)
        m_host->addMessage(this, text, QDateTime::currentDateTime());
}

void IEngineeringObject::delmessage()
{
    if (m_host)
        m_host->delMessage(this);
}

void IEngineeringObject::setValid(bool valid)
{
    // validChanged fires only on a real change, so repeated reports of the same validity cause no
    // extra updates.
    if (m_valid == valid)
        return;
    m_valid = valid;
    emit validChanged();
}

} // namespace Vrel::Glent::Logic::Engineries
