#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

namespace Vrel::Glent::Engine {

class Control;

// What the scene asks of an interactive control placed in a model: its identity and group (for
// picking and update order), the link to its scene record (named surfaces, label point), the life
// cycle the model drives (awake while shown, asleep when left, location changes) and the gestures
// picked on its surfaces. The equipment controls of the application derive from it; the scene
// never needs to know more of them.
class ISceneControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active CONSTANT)

public:
    explicit ISceneControl(QObject *parent = nullptr);
    ~ISceneControl() override;

    // The scene record the model found for this control's identifier, or null.
    void setControl(Control *control) { m_control = control; }
    Control *control() const { return m_control; }
    void setModelId(unsigned id) { m_modelId = int(id); }
    int ModelId() const;

    // Device identifier of the control, -1 without one.
    virtual int GetID() const { return -1; }
    // Group (Groups numbering), -1 without one; alarm controls are picked and updated last.
    Q_INVOKABLE virtual int group() const { return -1; }
    Q_INVOKABLE bool active() const { return m_active; }
    Q_INVOKABLE bool hasLabel() const;
    Q_INVOKABLE virtual QString labelText() const { return QStringLiteral("labelText"); }
    float groupOpacity() const { return m_groupOpacity; }

public slots:
    virtual void OnClick(int part) {}
    virtual void OnLongClick(int part, const QPoint &pos) {}
    virtual void OnMoved(const QPoint &pos) {}
    virtual void OnReleased() {}
    // The model is shown: the scene record becomes visible with its surfaces cleared, ready for
    // the control to paint them.
    virtual void Awake();
    virtual void Sleep() {}
    virtual void beginLocChange() {}
    virtual void endLocChange() {}
    virtual void initSurfaces(bool active) { m_active = active; }
    // The side bar of the control's group moves from startState towards targetState; the scene
    // record fades with it.
    virtual void progressState(int startState, int targetState, float progress);
    virtual void labelClicked() {}

protected:
    Control *m_control = nullptr;
    int m_modelId = -1;
    bool m_active = false;
    float m_groupOpacity = 1.0f;
};

} // namespace Vrel::Glent::Engine
