#pragma once

namespace Vrel::Glent::Logic::Engineries::Access {

// Second base of the devices that read cards.
class CardReaderObject
{
public:
    virtual ~CardReaderObject() = default;
};

} // namespace Vrel::Glent::Logic::Engineries::Access
