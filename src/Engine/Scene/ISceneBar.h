#pragma once

#include <QObject>

namespace Vrel::Glent::Engine {

// A side bar as a location sees it: attached when the location is shown, detached when it is left.
// The bars of the main screen derive from it.
class ISceneBar : public QObject
{
    Q_OBJECT

public:
    explicit ISceneBar(QObject *parent = nullptr) : QObject(parent) {}

public slots:
    virtual void attach() {}
    virtual void detach() {}
};

} // namespace Vrel::Glent::Engine
