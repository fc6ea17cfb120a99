#include "Engine/Render/SkinObjects.h"

#include <QObject>
#include <QPointer>

namespace Vrel::Glent::Engine {

namespace {
// global: the frames and the scene item read the look without a handle to the view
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
