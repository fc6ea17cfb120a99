#pragma once

namespace Vrel::Glent::Engine {

// A navigation link of a model to another location. `lateral` is true when the target can also
// be reached with a swipe toward its navigation surface.
class Transition
{
public:
    Transition() = default;
    Transition(int target, bool lateral) : m_target(target), m_lateral(lateral) {}

    int target() const { return m_target; }
    bool lateral() const { return m_lateral; }
    bool operator==(const Transition &o) const { return m_target == o.m_target && m_lateral == o.m_lateral; }

private:
    int m_target = -1;
    bool m_lateral = false;
};

} // namespace Vrel::Glent::Engine
