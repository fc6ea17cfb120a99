#include "Logic/Engineries/IEngineeringObject.h"

#include "Engine/VrelView.h"
#include "System/GlentApp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>

namespace Vrel::Glent::Logic::Engineries {

namespace {
Engine::VrelView *rootView()
{
    auto *app = qobject_cast<System::GlentApp *>(QCoreApplication::instance());
    return app ? app->rootView() : nullptr;
}
} // namespace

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
    if (Engine::VrelView *view = rootView())
        view->addMessage(this, text, QDateTime::currentDateTime());
}

void IEngineeringObject::delmessage()
{
    if (Engine::VrelView *view = rootView())
        view->delMessage(this);
}

void IEngineeringObject::setValid(bool valid)
{
    if (m_valid == valid)
        return;
    m_valid = valid;
    emit validChanged();
}

} // namespace Vrel::Glent::Logic::Engineries
