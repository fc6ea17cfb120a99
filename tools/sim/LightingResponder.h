#pragma once

#include "Responder.h"
#include "ResponderFamily.h"

#include <QMap>
#include <QSet>

namespace Vrel::Glent::Sim {

class LightingMemory;

// The lights and lighting groups of the building.
//
// Lights: BOOL true on channel 0 switches on, on channel 1 off (false is no command); channel 2
// reports on/off. A dimming light takes a level on channel 3 (INT: a position 0..count-1 when the
// project gives it positions, else a percentage) and reports the level in percent on channel 4; on
// brings back the last level above 0 (100 at first), off reports level 0. An RGB light takes a colour
// on channel 3 (STRUCT of three INT percentages) and reports it on channel 4; it is on while the
// colour is not black, off reports black. A dynamic light takes a scene value on channel 3 and
// reports the active value on channel 4; it is on unless the scene is its "off" scene (id 0).
//
// Groups: BOOL true on 0 / 1 switches every member light on / off, on 4 / 7 stores scene 1 / 2 (the
// state of every member), on 5 / 8 recalls it. Channels 2 (all on), 3 (all off), 6 and 9 (the lights
// match stored scene 1 / 2; false while none is stored) are reported again for every group holding
// a light that changed.
class LightingResponder : public Responder
{
    Q_OBJECT

public:
    enum LightChannel : quint32 { On = 0, Off = 1, State = 2, Set = 3, Level = 4 };
    enum GroupChannel : quint32 {
        AllOn = 0,
        AllOff = 1,
        IsAllOn = 2,
        IsAllOff = 3,
        Save1 = 4,
        Load1 = 5,
        Match1 = 6,
        Save2 = 7,
        Load2 = 8,
        Match2 = 9,
    };

    using Responder::Responder;

    static QVector<Feedback> feedback(const Device &device);
    void respond(const Device *device, const Synchronizer::Variable &command) override;

private:
    // The changes of one command: kept apart until all are known, so the group flags are computed
    // from the new state, then reported together.
    using Changes = QMap<quint32, Synchronizer::Value>;

    void respondLight(const Device &light, quint32 channel, const Synchronizer::Variable &command,
                      Changes &out);
    void respondGroup(const Device &group, quint32 channel, Changes &out);
    void switchLight(const Device &light, bool on, Changes &out);
    Synchronizer::Value current(quint32 id, const Changes &changes) const;
    void updateGroups(Changes &out, QSet<quint32> groups);
    LightingMemory &memory() const;
};

} // namespace Vrel::Glent::Sim
