#pragma once

class QObject;

namespace Vrel::Glent::Engine {

// The application-wide UI-settings object (qrc:/UiSettings.qml: scale factors, line widths) and
// the current skin object (colours) the scene reads its look from; null until the root view
// created them. The root view installs them; an object that goes away reads as null.
QObject *UISettings();
QObject *skinSettings();
void setUISettings(QObject *settings);
void setSkinSettings(QObject *skin);

} // namespace Vrel::Glent::Engine
