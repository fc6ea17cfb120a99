#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QQuickItem>

namespace Vrel::Glent::Engine {

class EngineryGroup;
class EngineryGroupMA;
class EngGroupStatesAnimation;

// The side bars of the main screen as one whole: it registers the bars of its two columns
// ("leftSideBars", "rightSideBars"), decides every state request under the rule that at most one
// group is exclusive (the monopoly), and moves the bars between states together.
class EngGroupManager : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *demoText READ demoText WRITE setDemoText NOTIFY demoTextChanged)
    Q_PROPERTY(Vrel::Glent::Engine::EngineryGroup *monopoly READ monopoly NOTIFY monopolyChanged)

public:
    explicit EngGroupManager(QQuickItem *parent = nullptr);
    ~EngGroupManager() override;

    QQuickItem *demoText() const { return m_demoText; }
    // The item that shows the demo messages (its QML signal update(int, int)).
    void setDemoText(QQuickItem *item);
    EngineryGroup *monopoly() const;
    EngGroupStatesAnimation *animation() const { return m_animation; }
    QList<EngineryGroupMA *> groups() const;
    const QList<QPointer<EngineryGroupMA>> &leftGroups() const { return m_left; }
    const QList<QPointer<EngineryGroupMA>> &rightGroups() const { return m_right; }

    // The registered bar with that object name, null when none.
    Q_INVOKABLE QObject *sideBarByName(const QString &name) const;
    // The scene's camera moves: t = 0 leaves every bar at its state's width, t = 1 narrows all to
    // their collapsed width.
    Q_INVOKABLE void collapse(float t);

signals:
    void showDemoText(int nGroup, int nState);
    void monopolyChanged(Vrel::Glent::Engine::EngineryGroup *group);
    void stateChanged();
    void demoTextChanged();

public slots:
    void locationChanged(uint locId);
    void changeState(Vrel::Glent::Engine::EngineryGroup *group, int newState);
    // Every bar to collapsed at once, then all of them to expanded; no group stays exclusive.
    void clearStates();

protected:
    void componentComplete() override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private slots:
    void forwardDemoText(int nGroup, int nState);

private:
    void registerColumn(const char *name, QList<QPointer<EngineryGroupMA>> &column);
    void animate(const QMap<EngineryGroup *, int> &targets);
    void announce();

    QMap<int, QPointer<EngineryGroupMA>> m_groups;
    QList<QPointer<EngineryGroupMA>> m_left;
    QList<QPointer<EngineryGroupMA>> m_right;
    QPointer<EngineryGroupMA> m_monopoly;
    EngGroupStatesAnimation *m_animation = nullptr;
    QPointer<QQuickItem> m_demoText;
};

} // namespace Vrel::Glent::Engine
