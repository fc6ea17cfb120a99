/*
 * Gives the scene tests a host that records each interface call as a short text line, and a
 * control that logs its lifecycle calls into a list the test owns. The host's collapse() also
 * drives the project's navigation opacity, while the other setters only append to calls. Tests set
 * m_project, run the scene code, then compare calls, collapses and the control log against the
 * lines they expect.
 */
#pragma once

// Shared by the scene tests: a host that stands where the root view stands (it holds the project
// and, like the root view, turns collapse(t) into the project's navigation opacity 1 - t) and
// records the interface calls the scene makes, and a control with a fixed identity.

#include "Engine/Scene/ISceneControl.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"

#include <QStringList>

class SceneTestHost : public Vrel::Glent::Engine::ISceneHost
{
public:
    // Registers itself with the base's set() for its whole lifetime; the destructor resets it to
    // null.
    SceneTestHost() { set(this); }
    ~SceneTestHost() override { set(nullptr); }

    QSharedPointer<Vrel::Glent::Engine::VrelProject> m_project;
    QStringList calls;
    QList<float> collapses;

    QSharedPointer<Vrel::Glent::Engine::VrelProject> project() const override { return m_project; }
    // A bool goes to arg() as an integer, so the line reads "hide 1" or "hide 0"; showLines and
    // hasAspect follow the same pattern.
    void hide(bool hidden) override { calls << QStringLiteral("hide %1").arg(hidden); }
    void collapse(float t) override
    {
        // Each t is kept even when there is no project; with a project, t 0.25 gives a navigation
        // opacity of 0.75.
        collapses << t;
        if (m_project)
            m_project->setNavOpacity(1.0f - t);
    }
    void clearGadjets() override { calls << QStringLiteral("clearGadjets"); }
    void showWidgets(QVector<QSharedPointer<Vrel::Glent::Engine::ISceneWidget>> &w) override
    {
        calls << QStringLiteral("showWidgets %1").arg(w.size());
    }
    void clearLabels() override { calls << QStringLiteral("clearLabels"); }
    void setHasAspect(bool has) override { calls << QStringLiteral("hasAspect %1").arg(has); }
    void setNavNodes(const QList<QVariant> &nodes) override
    {
        QStringList ids;
        for (const QVariant &v : nodes)
            ids << v.toString();
        // Node ids are joined with commas, as in "navNodes 2,3"; an empty list gives "navNodes "
        // with nothing after it.
        calls << QStringLiteral("navNodes %1").arg(ids.join(','));
    }
    void setStatusButtons(const QList<QVariant> &b) override
    {
        calls << QStringLiteral("status %1").arg(b.size());
    }
    void setSystemButtons(const QList<QVariant> &b) override
    {
        calls << QStringLiteral("system %1").arg(b.size());
    }
    void showLines(bool show) override { calls << QStringLiteral("showLines %1").arg(show); }
    void updateNavSurfaces(int modelId, const QVector<Vrel::Glent::Engine::Transition> &t) override
    {
        calls << QStringLiteral("navSurfaces %1:%2").arg(modelId).arg(t.size());
    }
    void clearNavSurfaces() override { calls << QStringLiteral("clearNavSurfaces"); }
    void globalsBeginLocChange() override { calls << QStringLiteral("globals begin"); }
    void logoBeginLocChange() override { calls << QStringLiteral("logo begin"); }
};

class TestControl : public Vrel::Glent::Engine::ISceneControl
{
public:
    // The log is not owned and must outlive the control.
    TestControl(int id, int group, QStringList *log) : m_id(id), m_group(group), m_log(log) {}
    int GetID() const override { return m_id; }
    int group() const override { return m_group; }
    void Awake() override
    {
        // Keeps the base behaviour of Awake and only adds the log line after it.
        ISceneControl::Awake();
        *m_log << QStringLiteral("awake %1").arg(m_id);
    }
    void Sleep() override { *m_log << QStringLiteral("sleep %1").arg(m_id); }
    void beginLocChange() override { *m_log << QStringLiteral("begin %1").arg(m_id); }
    void endLocChange() override { *m_log << QStringLiteral("end %1").arg(m_id); }

private:
    int m_id, m_group;
    QStringList *m_log;
};
