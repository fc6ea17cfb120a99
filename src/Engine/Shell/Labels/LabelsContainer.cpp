/*
 * Manages the layer of label items. addLabel() gets the compiled QML component for a control's
 * group, creates it as a LabelControl child of this item and binds it to the control.
 * updateLabels() re-places every label when the scene item's matrix or the layer's visibility
 * changes. clearLabels() takes them all down. Components are cached per group and parented to this
 * container.
 */
#include "Engine/Shell/Labels/LabelsContainer.h"

#include "Engine/Item/Mnemo.h"
#include "Engine/Shell/Labels/LabelControl.h"
#include "Engine/Shell/Labels/LabelKinds.h"
#include "Logic/Controls/IEngineeringControl3D.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace Vrel::Glent::Engine {

LabelsContainer::LabelsContainer(QQuickItem *parent) : QQuickItem(parent)
{
    // Hiding the layer also fires this, and updateLabels() then returns at once; showing it again
    // brings every label up to date.
    connect(this, &QQuickItem::visibleChanged, this, &LabelsContainer::updateLabels);
}

LabelsContainer::~LabelsContainer() = default;

void LabelsContainer::setMnemo(Mnemo *mnemo)
{
    if (m_mnemo == mnemo)
        return;
    if (m_mnemo)
        disconnect(m_mnemo, &MnemoView::matrixChanged, this, &LabelsContainer::updateLabels);
    m_mnemo = mnemo;
    if (m_mnemo)
        connect(m_mnemo, &MnemoView::matrixChanged, this, &LabelsContainer::updateLabels);
    emit mnemoChanged();
    updateLabels();
}

QList<LabelControl *> LabelsContainer::labels() const
{
    QList<LabelControl *> out;
    for (QQuickItem *child : childItems()) {
        if (auto *label = qobject_cast<LabelControl *>(child))
            out.append(label);
    }
    return out;
}

QQmlComponent *LabelsContainer::component(int group)
{
    // A group with no file returns before anything is inserted, so it is looked up in LabelKinds
    // again on every request.
    const auto cached = m_components.constFind(group);
    if (cached != m_components.constEnd())
        return *cached;
    const QUrl url = LabelKinds::table().value(group);
    QQmlEngine *engine = qmlEngine(this);
    if (url.isEmpty() || !engine)
        return nullptr;
    // PreferSynchronous lets a local file load at once, so addLabel() can test isReady() right
    // after creation.
    auto *component = new QQmlComponent(engine, url, QQmlComponent::PreferSynchronous, this);
    m_components.insert(group, component);
    return component;
}

void LabelsContainer::addLabel(Logic::Controls::IEngineeringControl3D *control)
{
    if (!control)
        return;
    // A control asks once per monopoly; asking again keeps its one label.
    for (LabelControl *label : labels()) {
        if (label->obj() == control)
            return;
    }
    const int group = control->group();
    QQmlComponent *made = component(group);
    if (!made) {
        qDebug() << "LabelsContainer: no label for group" << group;
        return;
    }
    QQmlContext *context = qmlContext(this);
    QObject *object = made->isReady() && context ? made->create(context) : nullptr;
    auto *label = qobject_cast<LabelControl *>(object);
    if (!label) {
        qDebug() << "LabelsContainer: label of group" << group << "not created:" << made->errorString();
        delete object;
        return;
    }
    // CppOwnership keeps the JavaScript collector from deleting a label that this container
    // parents and deletes itself.
    QQmlEngine::setObjectOwnership(label, QQmlEngine::CppOwnership);
    label->setParent(this);
    label->setParentItem(this);
    label->setObj(control);
    label->updatePos();
}

void LabelsContainer::updateLabels()
{
    if (!isVisible())
        return;
    for (LabelControl *label : labels())
        label->updatePos();
}

void LabelsContainer::clearLabels()
{
    // Every child item is removed, not only LabelControl ones.
    for (QQuickItem *child : childItems()) {
        child->setVisible(false);
        child->setParentItem(nullptr);
        if (auto *label = qobject_cast<LabelControl *>(child))
            label->setObj(nullptr);
        child->deleteLater();
    }
}

} // namespace Vrel::Glent::Engine
