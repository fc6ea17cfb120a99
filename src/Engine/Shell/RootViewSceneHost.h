#pragma once

#include "Engine/Scene/ISceneHost.h"

#include <QObject>
#include <QPointer>

namespace Vrel::Glent::Engine {

class VrelView;

// The scene's host in the application: forwards the scene's calls to the root view and the QML
// globals, and holds the project on screen. Created by the root view, installed while it lives.
// Calls whose receivers arrive with later parts of the interface (the side-bar manager, the
// logo) are routed here and reach them once they exist.
class RootViewSceneHost : public QObject, public ISceneHost
{
    Q_OBJECT

public:
    explicit RootViewSceneHost(VrelView *view);
    ~RootViewSceneHost() override;

    void setProject(QSharedPointer<VrelProject> project) { m_project = std::move(project); }

    QSharedPointer<VrelProject> project() const override { return m_project; }
    void hide(bool hidden) override;
    void collapse(float t) override;
    void clearGadjets() override;
    void showWidgets(QVector<QSharedPointer<ISceneWidget>> &widgets) override;
    void clearLabels() override;
    void setHasAspect(bool has) override;
    void setNavNodes(const QList<QVariant> &nodes) override;
    void setStatusButtons(const QList<QVariant> &buttons) override;
    void setSystemButtons(const QList<QVariant> &buttons) override;
    void showLines(bool show) override;
    void updateNavSurfaces(int modelId, const QVector<Transition> &transitions) override;
    void clearNavSurfaces() override;
    void globalsBeginLocChange() override;
    void logoBeginLocChange() override;

private slots:
    // New surfaces take their contour width from the UI metric "glw".
    void updateContourWidth();
    void followUiSettings();

private:
    QPointer<VrelView> m_view;
    QPointer<QObject> m_followed;
    QSharedPointer<VrelProject> m_project;
};

} // namespace Vrel::Glent::Engine
