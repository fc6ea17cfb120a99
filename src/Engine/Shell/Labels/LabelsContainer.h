#pragma once

#include "Engine/Item/Mnemo.h"

#include <QMap>
#include <QPointer>
#include <QQuickItem>

class QQmlComponent;

namespace Vrel::Glent::Logic::Controls {
class IEngineeringControl3D;
}

namespace Vrel::Glent::Engine {

class LabelControl;

// The full-screen layer of the labels over the scene. A control that wants a label is added here;
// the label's QML file is chosen by the control's group (LabelKinds) and compiled once. Labels
// follow every camera change of the scene item while the layer is visible.
class LabelsContainer : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Vrel::Glent::Engine::Mnemo *mnemo READ mnemo WRITE setMnemo NOTIFY mnemoChanged)

public:
    explicit LabelsContainer(QQuickItem *parent = nullptr);
    ~LabelsContainer() override;

    Mnemo *mnemo() const { return m_mnemo; }
    void setMnemo(Mnemo *mnemo);
    // The live labels, in the order they were added.
    QList<LabelControl *> labels() const;

signals:
    void mnemoChanged();

public slots:
    void addLabel(Vrel::Glent::Logic::Controls::IEngineeringControl3D *control);
    void updateLabels();
    // Every label goes at once: hidden, taken off the layer and from its control, then deleted
    // from the event loop.
    void clearLabels();

private:
    QQmlComponent *component(int group);

    QPointer<Mnemo> m_mnemo;
    QMap<int, QQmlComponent *> m_components;
};

} // namespace Vrel::Glent::Engine
