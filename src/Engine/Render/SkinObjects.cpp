#include "Engine/Render/SkinObjects.h"

#include <QObject>
#include <QPointer>

namespace Vrel::Glent::Engine {

namespace {
QPointer<QObject> g_uiSettings;
QPointer<QObject> g_skin;
} // namespace

QObject *UISettings()
{
    return g_uiSettings;
}

QObject *skinSettings()
{
    return g_skin;
}

void setUISettings(QObject *settings)
{
    g_uiSettings = settings;
}

void setSkinSettings(QObject *skin)
{
    g_skin = skin;
}

} // namespace Vrel::Glent::Engine
