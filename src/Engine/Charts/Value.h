#pragma once

#include <QMetaType>

namespace Vrel::Glent::Engine::Charts {

// One chart sample. A default sample is a gap (not valid). A weak sample is a provisional point (the
// moving live value) that the next current value replaces.
class Value
{
public:
    Value() = default;
    Value(double v, bool weak) : m_value(v), m_valid(true), m_weak(weak) {}
    Value(double v, bool valid, bool weak) : m_value(v), m_valid(valid), m_weak(weak) {}

    double value() const { return m_value; }
    bool valid() const { return m_valid; }
    bool weak() const { return m_weak; }
    void setValue(double v) { m_value = v; }

private:
    double m_value = 0.0;
    bool m_valid = false;
    bool m_weak = false;
};

} // namespace Vrel::Glent::Engine::Charts

Q_DECLARE_METATYPE(Vrel::Glent::Engine::Charts::Value)
