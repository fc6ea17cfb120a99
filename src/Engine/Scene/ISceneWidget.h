#pragma once

#include <QObject>

class QQuickItem;

namespace Vrel::Glent::Engine {

// A dashboard widget as an arrangement carries it: the scene keeps the list per arrangement and
// hands it to the host when the arrangement is shown; the host makes the tile and drops it again
// when the arrangement changes. The dashboard widgets derive from it.
class ISceneWidget : public QObject
{
    Q_OBJECT

public:
    explicit ISceneWidget(QObject *parent = nullptr) : QObject(parent) {}

public slots:
    // Creates the tile item; null when there is none.
    virtual QQuickItem *attach() { return nullptr; }
    virtual void detach() {}
};

} // namespace Vrel::Glent::Engine
