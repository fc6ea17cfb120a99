#pragma once

#include "Logic/Project/Records/EngineryData.h"

namespace Vrel::Glent::Logic::Project {

// "Panel": field 4 (required object): information text, serial number (entry 1 of element 1) and
// the optional intercom account.
class Panel : public EngineryData
{
public:
    struct Sip
    {
        Sip() = default;
        template <class Node> explicit Sip(const Node &node);

        QString sipAddress;
        QString sipPassword;
    };

    Panel() = default;
    template <class Node> explicit Panel(const Node &node);

    QString panelInfo;
    QString serial;
    std::shared_ptr<Sip> sip;
};

} // namespace Vrel::Glent::Logic::Project
