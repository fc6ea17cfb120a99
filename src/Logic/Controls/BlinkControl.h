#pragma once

namespace Vrel::Glent::Logic::Controls {

// Second base of the controls that blink. The blink manager sets the blink value every tick and
// calls blink(); the control then repaints itself from getBlinkValue().
class BlinkControl
{
public:
    enum Type { MECHANICS = 0, FIRE_SENSOR = 1, LEAKAGE_SENSOR = 2, INTRUDER_SENSOR = 3, LIGHTS = 4 };

    explicit BlinkControl(Type type);
    // Unregisters, so the manager never calls a destroyed control.
    virtual ~BlinkControl();
    BlinkControl(const BlinkControl &) = delete;
    BlinkControl &operator=(const BlinkControl &) = delete;

    // Called by the manager after it set the blink value; implementations call updateColors().
    virtual void blink() = 0;

    void BlinkOn();
    void BlinkOff();
    void SetBlink(bool on);
    bool blinking() const { return m_blinking; }
    // The value the manager set last while blinking, else 0.
    float getBlinkValue() const { return m_blinking ? m_value : 0.0f; }
    void setBlinkValue(float v) { m_value = v; }
    Type type() const { return m_type; }

private:
    Type m_type;
    bool m_blinking = false;
    float m_value = 0.0f;
};

} // namespace Vrel::Glent::Logic::Controls
