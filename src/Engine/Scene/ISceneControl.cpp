/*
 * Implements the base behaviour of scene controls. It reports the model id, reads the label flag
 * from the linked record, and makes the record visible with transparent surfaces on Awake. It also
 * sets the record's alpha as the group's bar moves between states.
 */
#include "Engine/Scene/ISceneControl.h"

#include "Engine/Scene/Control.h"

#include <QDebug>

namespace Vrel::Glent::Engine {

namespace {
constexpr int COLLAPSED = 1;
constexpr int EXPANDED = 2;
} // namespace

ISceneControl::ISceneControl(QObject *parent) : QObject(parent) {}

ISceneControl::~ISceneControl() = default;

int ISceneControl::ModelId() const
{
    // -1 means setModelId was never called; the value is returned anyway.
    if (m_modelId == -1)
        qDebug() << "IEngineeringControl3D::ModelIdx Model index not set";
    return m_modelId;
}

bool ISceneControl::hasLabel() const
{
    return m_control && m_control->hasLabel;
}

void ISceneControl::Awake()
{
    if (!m_control)
        return;
    m_control->visible = true;
    for (Surface &s : m_control->surfaces) {
        // Only alpha is zeroed; the RGB of the fill and contour colours is kept.
        s.fillColor.setAlpha(0);
        s.contourColor.setAlpha(0);
    }
}

void ISceneControl::progressState(int startState, int targetState, float progress)
{
    // Towards the collapsed state, opacity fades from 1 to 0 only from state 2 or above: start 2
    // at progress 0.25 gives 0.75. From any other start it is 0. For other targets, it fades in
    // from the collapsed state (progress 0.25 gives 0.25) or is 1.
    if (targetState == COLLAPSED)
        m_groupOpacity = (startState >= EXPANDED ? 1.0f : 0.0f) * (1.0f - progress);
    else
        m_groupOpacity = startState == COLLAPSED ? progress : 1.0f;
    if (m_control)
        m_control->alpha = m_groupOpacity;
}

} // namespace Vrel::Glent::Engine
