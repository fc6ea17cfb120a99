#pragma once

#include <QPointer>
#include <QQuickItem>

namespace Vrel::Glent::Logic::Controls {
class IEngineeringControl3D;
}

namespace Vrel::Glent::Engine {

// One floating label over the scene: a QML item whose bottom centre sits on its control's label
// point, stacked by depth, shown only where the current view shows that label. It holds its
// control through a guarded pointer: a control destroyed under a live label leaves it hidden with
// a null `obj`, never dangling.
class LabelControl : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(
        Vrel::Glent::Logic::Controls::IEngineeringControl3D *obj READ obj WRITE setObj NOTIFY objChanged)
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)

public:
    enum Style { TEMPERATURE = 0, LIGHTING_MAN = 1, LIGHTING_AUTO = 2, LIGHTING_PRESET = 3, HANDLING = 4 };
    Q_ENUM(Style)

    explicit LabelControl(QQuickItem *parent = nullptr);

    Logic::Controls::IEngineeringControl3D *obj() const { return m_obj; }
    void setObj(Logic::Controls::IEngineeringControl3D *obj);
    Style style() const { return m_style; }
    void setStyle(Style style);

signals:
    void objChanged();
    void styleChanged();

public slots:
    // Follows the scene: position from the control's label point, visibility from the current view.
    void updatePos();

private slots:
    void objDestroyed();

private:
    QPointer<Logic::Controls::IEngineeringControl3D> m_obj;
    Style m_style = TEMPERATURE;
};

} // namespace Vrel::Glent::Engine
