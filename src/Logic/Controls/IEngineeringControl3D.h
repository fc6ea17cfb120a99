#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QString>

namespace Vrel::Glent::Engine {
class Control;
class VrelProject;
} // namespace Vrel::Glent::Engine
namespace Vrel::Glent::Logic::Engineries {
class IEngineeringObject;
} // namespace Vrel::Glent::Logic::Engineries
namespace Vrel::Glent::Logic::Controls {

// The interactive face of one engineering object at one place in a location model. The scene
// gives it its scene record (named surfaces, label point); the control paints them from its
// object's state and handles the gestures on them.
//
// This base carries the object link, the placement and the life cycle the scene model drives.
class IEngineeringControl3D : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active CONSTANT)
    Q_PROPERTY(Vrel::Glent::Logic::Engineries::IEngineeringObject *object READ object CONSTANT)

public:
    explicit IEngineeringControl3D(Engineries::IEngineeringObject *object = nullptr,
                                   QObject *parent = nullptr);
    ~IEngineeringControl3D() override;

    Q_INVOKABLE Engineries::IEngineeringObject *object() const { return m_object; }

    void setControl(Engine::Control *control) { m_control = control; }
    Engine::Control *control() const { return m_control; }
    void setModelId(unsigned id) { m_modelId = int(id); }
    int ModelId() const;

    // Device identifier of the object, -1 without one.
    virtual int GetID() const;
    // Group of the object (Groups numbering), -1 without one.
    Q_INVOKABLE virtual int group() const;
    Q_INVOKABLE bool active() const { return m_active; }
    Q_INVOKABLE bool hasLabel() const;
    float groupOpacity() const { return m_groupOpacity; }
    // The scene project this control's model belongs to (scene record owner, its location, the
    // project), or null.
    Engine::VrelProject *project() const;
    Q_INVOKABLE virtual QString labelText() const { return QStringLiteral("labelText"); }

    // The skin's colour under key (colour, else converted, else invalid), and the re-reading of
    // every state colour that has a skin key.
    static QColor controlColor(const char *key);
    static void updateControlsColors();

public slots:
    virtual void OnClick(int part) {}
    virtual void OnLongClick(int part, const QPoint &pos) {}
    virtual void OnMoved(const QPoint &pos) {}
    virtual void OnReleased() {}
    // The model is shown: the scene record becomes visible and the control paints itself.
    virtual void Awake();
    virtual void Sleep();
    virtual void beginLocChange() {}
    virtual void endLocChange() {}
    virtual bool Forced() { return false; }
    virtual void initSurfaces(bool active) { m_active = active; }
    virtual void progressState(int startState, int targetState, float progress);
    virtual void setMonopoly() {}
    virtual void labelClicked() {}
    // Concrete controls repaint their surfaces; the base asks the scene item for a redraw.
    virtual void updateColors();

protected:
    Engineries::IEngineeringObject *m_object = nullptr;
    Engine::Control *m_control = nullptr;
    int m_modelId = -1;
    bool m_active = false;
    float m_groupOpacity = 1.0f;
};

} // namespace Vrel::Glent::Logic::Controls
