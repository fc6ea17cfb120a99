#pragma once

#include "Logic/Engineries/Mechanics/FeedbackFlag.h"

namespace Vrel::Glent::Synchronizer {
class Value;
}

namespace Vrel::Glent::Logic::Engineries::Mechanics {

// Decoding of the motor feedback channels. An invalid report clears the channel's validity and keeps
// its value; a value of the wrong type is logged ("Incorrect value type:") and changes nothing.
void decodeFlag(FeedbackFlag &flag, bool valid, const Synchronizer::Value &value);
void decodeInt(int &target, bool &targetValid, bool valid, const Synchronizer::Value &value);

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
