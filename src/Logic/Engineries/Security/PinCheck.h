#pragma once

#include <QString>

namespace Vrel::Glent::Logic::Engineries::Security {

// The alarm PIN of the loaded project and the count of wrong entries, for every PIN pad of the
// panel. After FreeAttempts wrong PINs in a row the pads refuse every entry for a wait that doubles
// with each further wrong PIN (LockBaseMs, then twice that, ... up to LockMaxMs); a right PIN clears
// the count. The PIN itself is never logged or handed out.
class PinCheck
{
public:
    enum Result { Accepted, Wrong, Locked };

    static constexpr int FreeAttempts = 5;
    static constexpr qint64 LockBaseMs = 30000;
    static constexpr qint64 LockMaxMs = 15 * 60 * 1000;

    // The project's PIN (a new project also starts a new count).
    static void setProjectPin(const QString &pin);
    static bool hasPin();

    // Compares an entry with the project's PIN; while locked the entry is not looked at.
    static Result check(const QString &entry);
    // Milliseconds until the next entry is looked at (0 when not locked).
    static qint64 remainingLockMs();
    static int failures();
    // Clears the count and the wait (tests, a new project).
    static void reset();
    // The clock the waits are measured on (milliseconds); null restores the steady clock.
    using Clock = qint64 (*)();
    static void setClock(Clock clock);
};

} // namespace Vrel::Glent::Logic::Engineries::Security
