#pragma once

// A room of motorised coverings for the mechanics tests (project 4404): location 1 "Room" sees model
// 10 from (0, -1400, 2600) at a slant; on a grey floor 3000 x 1800 lie a curtain (5), a shutter (6)
// and a blind (7), each a roll "R" (x centre +-250, y -300..300, z 10), a click area "C" over it (z
// 20) and a frame strip "F" beside it (y 330..400). Mechanics group 90001 in location 1 holds all
// three.

#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Logic/Project/Records/Motor.h"
#include "WrittenProject.h"

namespace MotorsProject {

namespace P = Vrel::Glent::Logic::Project;

constexpr qint32 ProjectId = 4404;
constexpr quint32 CurtainId = 5, ShutterId = 6, BlindId = 7, GroupId = 90001;
constexpr int ModelId = 10;
// Where each device lies on the floor (x of its centre); rolls span y -300..300.
constexpr float CurtainX = -900, ShutterX = 0, BlindX = 900;

inline P::Data records()
{
    P::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = ProjectId;
    p.title = QStringLiteral("Motors");
    p.rootLocationId = 1;
    auto motor = [](quint32 id, const char *type) {
        auto r = std::make_shared<P::Motor>();
        r->id = qint32(id);
        r->type = QString::fromLatin1(type);
        r->name = QString::fromLatin1(type);
        return r;
    };
    p.engineries = {motor(CurtainId, "Curtain"), motor(ShutterId, "Shutter"), motor(BlindId, "Blind")};
    auto group = std::make_shared<P::EngineryGroup>();
    group->id = qint32(GroupId);
    group->kind = QStringLiteral("Mechanics");
    group->locationId = 1;
    group->members = {qint32(CurtainId), qint32(ShutterId), qint32(BlindId)};
    p.groups = {group};

    auto model = WrittenProject::floorModel(ModelId, -1500, -900, 1500, 900, 0.55);
    for (const auto &d : {std::make_pair(CurtainId, CurtainX), std::make_pair(ShutterId, ShutterX),
                          std::make_pair(BlindId, BlindX)}) {
        const float x = d.second;
        WrittenProject::surface(*model, qint32(d.first), "R", x - 250, -300, x + 250, 300, 10);
        WrittenProject::surface(*model, qint32(d.first), "C", x - 250, -300, x + 250, 300, 20);
        WrittenProject::surface(*model, qint32(d.first), "F", x - 250, 330, x + 250, 400, 10);
    }
    p.models = {model};
    p.locations = {WrittenProject::room(1, "Room", ModelId, {0, -1400, 2600}, {0, 0, 0},
                                        {qint32(CurtainId), qint32(ShutterId), qint32(BlindId)})};
    return p;
}

// The project as an archive, as a controller or a file hands it over.
inline QByteArray archive()
{
    const P::Data p = records();
    return P::ProjectArchive::pack(P::ProjectWriter::write(p, p.formatNumber));
}

} // namespace MotorsProject
