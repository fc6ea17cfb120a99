/*
 * Keeps one process-wide state with the project PIN, the run of wrong entries and the moment the
 * lock ends, and every PinCheck call reads or changes it. check refuses while remainingLockMs is
 * above zero. Otherwise it compares the entry, and a wrong one may set a new lock end on the
 * current clock.
 */
#include "Logic/Engineries/Security/PinCheck.h"

#include <QElapsedTimer>

namespace Vrel::Glent::Logic::Engineries::Security {

namespace {

qint64 steadyClock()
{
    // Started on first use, so times are milliseconds since the first call.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

struct State
{
    QString pin;
    int failures = 0;
    // 0 means no lock; remainingLockMs tests for exactly that.
    qint64 lockedUntil = 0;
    PinCheck::Clock clock = &steadyClock;
};

State &state()
{
    static State s;
    return s;
}

// Equal texts without an early exit on the first differing character.
bool sameText(const QString &a, const QString &b)
{
    // Texts of equal length always run the whole loop, however early they differ.
    if (a.size() != b.size())
        return false;
    ushort diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= ushort(a.at(i).unicode() ^ b.at(i).unicode());
    return diff == 0;
}

} // namespace

void PinCheck::setProjectPin(const QString &pin)
{
    state().pin = pin;
    reset();
}

bool PinCheck::hasPin()
{
    return !state().pin.isEmpty();
}

PinCheck::Result PinCheck::check(const QString &entry)
{
    State &s = state();
    if (remainingLockMs() > 0)
        return Locked;
    // Without a project PIN no entry is accepted, an empty entry included.
    if (hasPin() && sameText(entry, s.pin)) {
        s.failures = 0;
        s.lockedUntil = 0;
        return Accepted;
    }
    ++s.failures;
    if (s.failures >= FreeAttempts) {
        // Wrong entries 5, 6 and 7 lock for 30000, 60000 and 120000 ms. From the 10th, 30000 << 5
        // exceeds LockMaxMs, so the wait stays 900000 ms. Capping the shift at 10 keeps the
        // shifted value in range.
        const int extra = qMin(s.failures - FreeAttempts, 10);
        s.lockedUntil = s.clock() + qMin(LockBaseMs << extra, LockMaxMs);
    }
    return Wrong;
}

qint64 PinCheck::remainingLockMs()
{
    const State &s = state();
    if (!s.lockedUntil)
        return 0;
    return qMax<qint64>(0, s.lockedUntil - s.clock());
}

int PinCheck::failures()
{
    return state().failures;
}

void PinCheck::reset()
{
    state().failures = 0;
    state().lockedUntil = 0;
}

void PinCheck::setClock(Clock clock)
{
    state().clock = clock ? clock : &steadyClock;
}

} // namespace Vrel::Glent::Logic::Engineries::Security
