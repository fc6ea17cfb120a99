#pragma once

#include "Engine/Scene/Transition.h"

#include <QSharedPointer>
#include <QVariant>
#include <QVector>

namespace Vrel::Glent::Engine {

class ISceneWidget;
class VrelProject;

// What the scene model and its animations ask of the interface around the scene: the root view
// (project, hide, collapse, widgets, labels, navigation and status bars), the mnemo item's lines,
// the navigation item's surfaces, and the QML globals and logo around a location change.
//
// The application installs one host (the root view side); with none installed the scene runs on
// its own and these calls are skipped.
class ISceneHost
{
public:
    virtual ~ISceneHost();

    static ISceneHost *get();
    // Installs the host (null removes it); the caller keeps ownership.
    static void set(ISceneHost *host);

    virtual QSharedPointer<VrelProject> project() const = 0;
    virtual void hide(bool hidden) = 0;
    virtual void collapse(float t) = 0;
    virtual void clearGadjets() = 0;
    virtual void showWidgets(QVector<QSharedPointer<ISceneWidget>> &widgets) = 0;
    virtual void clearLabels() = 0;
    virtual void setHasAspect(bool has) = 0;
    virtual void setNavNodes(const QList<QVariant> &nodes) = 0;
    virtual void setStatusButtons(const QList<QVariant> &buttons) = 0;
    virtual void setSystemButtons(const QList<QVariant> &buttons) = 0;
    virtual void showLines(bool show) = 0;
    virtual void updateNavSurfaces(int modelId, const QVector<Transition> &transitions) = 0;
    virtual void clearNavSurfaces() = 0;
    // The QML globals, then (after the location) the logo, learn that a location change begins.
    virtual void globalsBeginLocChange() = 0;
    virtual void logoBeginLocChange() = 0;
};

} // namespace Vrel::Glent::Engine
