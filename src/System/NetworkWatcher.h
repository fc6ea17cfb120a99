#pragma once

namespace Vrel::Glent::System {

// Whether the machine has a usable network: some interface other than loopback that is up, running
// and has an address. (The toolkit's own accessibility query is gone from current Qt.)
class NetworkWatcher
{
public:
    bool accessible() const;
};

} // namespace Vrel::Glent::System
