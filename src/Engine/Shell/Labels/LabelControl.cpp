/*
 * Places one label item over the scene and keeps it there. It reaches the scene item and its
 * project through the parent container, then projects the control's label point to the screen and
 * puts the item's bottom centre on it. Position is recomputed on resize, on a new control and
 * whenever the container calls updatePos(). The label hides itself when its control is destroyed.
 */
#include "Engine/Shell/Labels/LabelControl.h"

#include "Engine/Item/MnemoView.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Engine {

LabelControl::LabelControl(QQuickItem *parent) : QQuickItem(parent)
{
    // Anchoring depends on width and height, so a size change from the QML content moves the
    // label.
    connect(this, &QQuickItem::widthChanged, this, &LabelControl::updatePos);
    connect(this, &QQuickItem::heightChanged, this, &LabelControl::updatePos);
}

void LabelControl::setObj(Logic::Controls::IEngineeringControl3D *obj)
{
    if (m_obj == obj)
        return;
    if (m_obj)
        disconnect(m_obj, &QObject::destroyed, this, &LabelControl::objDestroyed);
    m_obj = obj;
    if (m_obj)
        connect(m_obj, &QObject::destroyed, this, &LabelControl::objDestroyed);
    emit objChanged();
    updatePos();
}

void LabelControl::setStyle(Style style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit styleChanged();
}

void LabelControl::objDestroyed()
{
    // The guarded pointer is already null; bindings on obj see it now, and the label stays hidden.
    m_obj.clear();
    setVisible(false);
    emit objChanged();
}

void LabelControl::updatePos()
{
    if (!m_obj) {
        setVisible(false);
        return;
    }
    // Only a LabelsContainer parent supplies the scene item; under any other parent the label
    // stays hidden.
    auto *container = qobject_cast<LabelsContainer *>(parentItem());
    MnemoView *mnemo = container ? container->mnemo() : nullptr;
    const QSharedPointer<VrelProject> project = mnemo ? mnemo->project() : nullptr;
    if (!project) {
        setVisible(false);
        return;
    }
    const int model = m_obj->ModelId();
    const int id = m_obj->GetID();
    const QVector3D p = mnemo->labelToScreen(uint(model), uint(id));
    const QPointF at = container->mapFromItem(mnemo, QPointF(p.x(), p.y()));
    setVisible(project->currentArrangement().labelVisible(model, id));
    setX(at.x() - width() / 2);
    setY(at.y() - height());
    // z is 1 minus the projected depth, so a label with a smaller depth gets a larger z and stacks
    // above one with a larger depth.
    setZ(1 - p.z());
}

} // namespace Vrel::Glent::Engine
