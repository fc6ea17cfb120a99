/*
 * Turns one controller report into a flag, or into an integer and its validity.
 */
#include "Logic/Engineries/Mechanics/MotorDecoding.h"

#include "Synchronizer/Value.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

using Synchronizer::Value;

void decodeFlag(FeedbackFlag &flag, bool valid, const Value &value)
{
    if (!valid) {
        flag.valid = false;
        return;
    }
    // On a type error the earlier value and its validity are both kept.
    try {
        flag.set(value.GetBool());
    } catch (const Value::TypeError &) {
        qWarning() << "Incorrect value type:" << int(value.GetType());
    }
}

void decodeInt(int &target, bool &targetValid, bool valid, const Value &value)
{
    if (!valid) {
        targetValid = false;
        return;
    }
    try {
        // The value is narrowed to qint32 before it is stored.
        target = qint32(value.GetInt());
        targetValid = true;
    } catch (const Value::TypeError &) {
        qWarning() << "Incorrect value type:" << int(value.GetType());
    }
}

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
