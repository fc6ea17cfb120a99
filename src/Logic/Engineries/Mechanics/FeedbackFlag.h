#pragma once

namespace Vrel::Glent::Logic::Engineries::Mechanics {

// One reported motor state: its value and whether the controller marked it valid.
struct FeedbackFlag
{
    bool value = false;
    bool valid = false;

    // The state as far as it can be trusted: true only when valid.
    bool on() const { return value && valid; }
    void set(bool v)
    {
        value = v;
        valid = true;
    }
};

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
