#pragma once

namespace Vrel::Glent::Logic::Engineries::Access {

// A passage that lets people through: one pass, or blocked until unblocked.
class IDoorObject
{
public:
    virtual ~IDoorObject() = default;
    virtual void Pass() = 0;
    virtual void Block() = 0;
    virtual void Unblock() = 0;
};

} // namespace Vrel::Glent::Logic::Engineries::Access
