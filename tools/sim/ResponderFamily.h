#pragma once

#include "Device.h"
#include "Synchronizer/Value.h"

#include <QObject>
#include <QVector>
#include <initializer_list>

namespace Vrel::Glent::Sim {

class Building;
class Responder;

// A feedback channel of a device and its value before any command.
struct Feedback
{
    quint32 channel = 0;
    Synchronizer::Value initial;
};

// One equipment family of the simulated building: the kinds it simulates, the feedback channels a
// device of those kinds has, and how a connection makes its responder.
struct ResponderFamily
{
    QVector<int> kinds;
    QVector<Feedback> (*feedback)(const Device &device) = nullptr;
    Responder *(*make)(Building &building, QObject *parent) = nullptr;
};

// The family of responder class R, which offers `static QVector<Feedback> feedback(const Device &)`
// and the constructor R(Building &, QObject *parent).
template <class R> ResponderFamily family(std::initializer_list<int> kinds)
{
    ResponderFamily f;
    f.kinds = kinds;
    f.feedback = &R::feedback;
    f.make = [](Building &building, QObject *parent) -> Responder * { return new R(building, parent); };
    return f;
}

// Every family, in the order of the list in Responders.cpp.
const QVector<ResponderFamily> &responderFamilies();
// The family that simulates `kind`, null when none does.
const ResponderFamily *familyFor(int kind);

} // namespace Vrel::Glent::Sim
