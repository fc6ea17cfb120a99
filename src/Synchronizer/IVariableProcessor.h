#pragma once

#include "Synchronizer/Variable.h"

namespace Vrel::Glent::Synchronizer {

// Receiver of link variables. The link holds plain pointers to its receivers and never deletes
// them, hence the protected, non-virtual destructor.
class IVariableProcessor
{
public:
    virtual void ProcessVariable(const Variable &variable) = 0;

protected:
    ~IVariableProcessor() = default;
};

} // namespace Vrel::Glent::Synchronizer
