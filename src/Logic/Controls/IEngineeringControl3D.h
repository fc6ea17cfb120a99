#pragma once

#include "Engine/Scene/ISceneControl.h"

#include <QColor>
#include <QString>

namespace Vrel::Glent::Engine {
class VrelProject;
} // namespace Vrel::Glent::Engine
namespace Vrel::Glent::Logic::Engineries {
class IEngineeringObject;
} // namespace Vrel::Glent::Logic::Engineries
namespace Vrel::Glent::Logic::Controls {

// The interactive face of one engineering object at one place in a location model. The scene
// side (scene record, placement, life cycle, gesture entry points) comes from the scene's control
// interface; this base adds the object link: the control paints its surfaces from its object's
// state and handles the gestures on them.
class IEngineeringControl3D : public Engine::ISceneControl
{
    Q_OBJECT
    Q_PROPERTY(Vrel::Glent::Logic::Engineries::IEngineeringObject *object READ object CONSTANT)

public:
    explicit IEngineeringControl3D(Engineries::IEngineeringObject *object = nullptr,
                                   QObject *parent = nullptr);
    ~IEngineeringControl3D() override;

    Q_INVOKABLE Engineries::IEngineeringObject *object() const { return m_object; }

    // Device identifier of the object, -1 without one.
    int GetID() const override;
    // Group of the object (Groups numbering), -1 without one.
    Q_INVOKABLE int group() const override;
    // The scene project this control's model belongs to (scene record owner, its location, the
    // project), or null.
    Engine::VrelProject *project() const;

    // The skin's colour under key (colour, else converted, else invalid), and the re-reading of
    // every state colour that has a skin key.
    static QColor controlColor(const char *key);
    static void updateControlsColors();

public slots:
    // The model is shown: the scene record becomes visible and the control paints itself,
    // following its object's changes until it sleeps.
    void Awake() override;
    void Sleep() override;
    virtual bool Forced() { return false; }
    virtual void setMonopoly() {}
    // Concrete controls repaint their surfaces; the base asks the scene item for a redraw.
    virtual void updateColors();

protected:
    Engineries::IEngineeringObject *m_object = nullptr;
};

} // namespace Vrel::Glent::Logic::Controls
