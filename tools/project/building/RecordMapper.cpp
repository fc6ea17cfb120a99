/*
 * Builds in-memory project records directly from a compiled building, without going through tagged
 * bytes. toData copies the header fields, then maps engineries, groups, locations and models in
 * that order, each into shared_ptr records appended to the matching list of Data. enginery chooses
 * a record subtype by the type string and fills fixed defaults for it. thermostat supplies the
 * fixed thermostat description that both thermoregulators and climate groups with a
 * thermoregulator receive. arrangement converts a view, and it is used both for a location's views
 * and for a control's own view.
 */
#include "RecordMapper.h"

#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"
#include "Logic/Project/Records/Motor.h"
#include "Logic/Project/Records/Panel.h"
#include "Logic/Project/Records/Scenario.h"
#include "Logic/Project/Records/SwitchingLight.h"
#include "Logic/Project/Records/Thermoregulator.h"

namespace Vrel::Glent::Tools::Building {

namespace P = Logic::Project;

namespace {

// QVector3D components are floats and are widened into Vec3.
P::Vec3 vec(const QVector3D &v)
{
    return {v.x(), v.y(), v.z()};
}

// Every call builds the same description: a target range with the given minimum, maximum and step,
// and four name lists. Each part has present set so that it counts as supplied.
P::ClimateGroup::Thermostat thermostat()
{
    P::ClimateGroup::Thermostat t;
    t.target.present = true;
    t.target.minimum = 278.15;
    t.target.maximum = 308.15;
    t.target.step = 0.5;
    // Wraps a name list in ThermoConsts with present set.
    auto consts = [](const QStringList &names) {
        P::ClimateGroup::ThermoConsts c;
        c.present = true;
        c.names = names;
        return c;
    };
    t.presets = consts({"Manual", "Auto", "Protection", "Day", "Night", "Standby", "Comfort"});
    t.modes = consts({"Manual", "Auto", "Cooling", "Heating", "Drying", "Ventilation", "HeatPlus", "Stop"});
    t.fanSpeeds = consts({"Manual", "Auto", "Low", "Medium", "High", "Top"});
    t.louvers = consts({"Manual", "Auto", "Horizontal", "Angle30", "Angle45", "Angle60", "Vertical"});
    return t;
}

// Type strings compare exactly and case-sensitively. Any type not matched below gets a plain
// EngineryData. The common fields are set after the dispatch, so every branch receives them.
std::shared_ptr<P::EngineryData> enginery(const OutEnginery &e)
{
    std::shared_ptr<P::EngineryData> r;
    if (e.type == QLatin1String("SwitchingLight")) {
        r = std::make_shared<P::SwitchingLight>();
    } else if (e.type == QLatin1String("DimmingLight")) {
        r = std::make_shared<P::DimmingLight>();
    } else if (e.type == QLatin1String("DynamicLight")) {
        auto d = std::make_shared<P::DynamicLight>();
        struct S
        {
            const char *name;
            int r, g, b;
        };
        const S scenes[] = {{"Off", 0, 0, 0},          {"Sunrise", 255, 170, 60}, {"Daylight", 235, 240, 255},
                            {"Evening", 255, 120, 40}, {"Party", 200, 40, 220},   {"Relax", 60, 110, 255}};
        // The six scenes get ids 0 to 5 and a value of ten times the id. For example, "Evening" is
        // id 3 with value 30. Every colour is opaque, with alpha 255.
        int id = 0;
        for (const S &s : scenes) {
            auto scene = std::make_shared<P::DynamicLight::Scene>();
            scene->sceneId = id;
            scene->value = id * 10;
            scene->name = QString::fromUtf8(s.name);
            scene->color = {s.r, s.g, s.b, 255};
            d->scenes.push_back(scene);
            ++id;
        }
        r = d;
    } else if (P::Motor::isMotorType(e.type)) {
        auto m = std::make_shared<P::Motor>();
        m->closeMode =
            e.type == QLatin1String("Curtain") ? QStringLiteral("CloseCenter") : QStringLiteral("CloseDown");
        r = m;
    } else if (e.type == QLatin1String("Thermoregulator")) {
        auto t = std::make_shared<P::Thermoregulator>();
        t->thermostat = thermostat();
        r = t;
    } else if (e.type == QLatin1String("Camera")) {
        auto c = std::make_shared<P::Camera>();
        // Only Camera records take the url from the compiled building.
        c->streamUrl = e.url;
        c->codec = QStringLiteral("Auto");
        r = c;
    } else if (e.type == QLatin1String("Scenario")) {
        auto s = std::make_shared<P::Scenario>();
        // The status bar fields are copied only for Scenario records.
        s->hasStatusBar = e.hasStatus;
        s->statusCaption = e.statusCaption;
        s->statusIcon = e.statusIcon;
        r = s;
    } else if (e.type == QLatin1String("Panel")) {
        auto p = std::make_shared<P::Panel>();
        p->panelInfo = QStringLiteral("Wall panel");
        p->serial = e.serial;
        // A Panel always gets a Sip record, even when the address and password are empty.
        p->sip = std::make_shared<P::Panel::Sip>();
        p->sip->sipAddress = e.sipAddress;
        p->sip->sipPassword = e.sipPassword;
        r = p;
    } else if (e.type == QLatin1String("DoorPhone")) {
        auto d = std::make_shared<P::DoorPhone>();
        d->doorPhoneInfo = QStringLiteral("Door phone ") + e.name;
        // Every door phone gets exactly one DTMF entry, Unlock sent as "#1".
        auto unlock = std::make_shared<P::DoorPhone::Dtmf>();
        unlock->key = QStringLiteral("Unlock");
        unlock->value = QStringLiteral("#1");
        d->dtmf.push_back(unlock);
        // A cameraId of 0 means no video record at all.
        if (e.cameraId) {
            d->video = std::make_shared<P::DoorPhone::Video>();
            d->video->info = QStringLiteral("video");
            d->video->cameraId = e.cameraId;
        }
        r = d;
    } else {
        r = std::make_shared<P::EngineryData>();
    }
    // These four fields are shared by every record type, including the fallback.
    r->id = e.id;
    r->type = e.type;
    r->designation = e.designation;
    r->name = e.name;
    return r;
}

std::shared_ptr<P::Location::Arrangement> arrangement(const OutView &v)
{
    // Widgets carry the nine fields of OutWidget one to one.
    auto a = std::make_shared<P::Location::Arrangement>();
    a->eye = vec(v.eye);
    a->target = vec(v.target);
    for (const OutModelPlacement &m : v.models) {
        auto pm = std::make_shared<P::Location::Arrangement::Model>();
        pm->modelId = m.modelId;
        pm->visible = m.visible;
        a->models.push_back(pm);
    }
    a->title = v.title;
    for (const OutWidget &w : v.widgets) {
        auto pw = std::make_shared<P::Location::Widget>();
        pw->widgetType = w.widgetType;
        pw->group = w.group;
        pw->objectId = w.objectId;
        pw->caption = w.caption;
        pw->anchor = w.anchor;
        pw->x = w.x;
        pw->y = w.y;
        pw->width = w.width;
        pw->height = w.height;
        a->widgets.push_back(pw);
    }
    return a;
}

} // namespace

P::Data RecordMapper::toData(const OutProject &p)
{
    P::Data d;
    // formatNumber is always 7, whatever the compiled building holds. The other header fields are
    // copied.
    d.formatNumber = 7;
    d.formatVersion = p.formatVersion;
    d.projectId = p.projectId;
    d.title = p.title;
    d.revision = p.revision;
    d.owner = p.owner;
    d.pin = p.pin;
    d.rootLocationId = p.rootLocationId;
    d.caption = p.caption;
    for (const OutEnginery &e : p.engineries)
        d.engineries.push_back(enginery(e));
    for (const OutGroup &g : p.groups) {
        std::shared_ptr<P::EngineryGroup> r;
        // Only kind "Climate" becomes a ClimateGroup. It gets the thermostat only when
        // hasThermoregulator is set, and any other kind is a plain EngineryGroup.
        if (g.kind == QLatin1String("Climate")) {
            auto c = std::make_shared<P::ClimateGroup>();
            c->hasTemperature = g.hasTemperature;
            c->hasThermoregulator = g.hasThermoregulator;
            c->hasFan = g.hasFan;
            c->hasHeatedFloor = g.hasHeatedFloor;
            if (g.hasThermoregulator)
                c->thermostat = thermostat();
            r = c;
        } else {
            r = std::make_shared<P::EngineryGroup>();
        }
        r->id = g.id;
        r->kind = g.kind;
        r->locationId = g.locationId;
        // Members are copied in order from the Qt container into the record's container.
        r->members.assign(g.members.cbegin(), g.members.cend());
        d.groups.push_back(r);
    }
    for (const OutLocation &l : p.locations) {
        auto r = std::make_shared<P::Location>();
        r->id = l.id;
        r->code = l.code;
        r->name = l.name;
        for (const OutView &v : l.views)
            r->arrangements.push_back(arrangement(v));
        // path and engineries are copied element by element and keep their order.
        r->path.assign(l.path.cbegin(), l.path.cend());
        for (const OutLocationModel &m : l.models) {
            auto pm = std::make_shared<P::Location::Model>();
            pm->modelId = m.modelId;
            for (const OutTransition &t : m.transitions) {
                auto pt = std::make_shared<P::Location::Model::Transition>();
                pt->target = t.target;
                pt->lateral = t.lateral;
                pm->transitions.push_back(pt);
            }
            for (const OutControl &c : m.controls) {
                // Contol is the record type's name as declared.
                auto pc = std::make_shared<P::Location::Model::Contol>();
                pc->objectId = c.objectId;
                pc->flag = c.flag;
                // A control's view stays unset unless hasView is true.
                if (c.hasView)
                    pc->view = arrangement(c.view);
                pm->controls.push_back(pc);
            }
            r->models.push_back(pm);
        }
        r->engineries.assign(l.engineries.cbegin(), l.engineries.cend());
        d.locations.push_back(r);
    }
    for (const OutModel &m : p.models) {
        auto r = std::make_shared<P::Model>();
        r->id = m.id;
        for (const OutLabel &l : m.labels) {
            auto pl = std::make_shared<P::Model::Label>();
            pl->controlId = l.controlId;
            pl->position = vec(l.pos);
            r->labels.push_back(pl);
        }
        for (const OutConstruction &c : m.constructions) {
            auto pc = std::make_shared<P::Model::Construction>();
            pc->start = c.start;
            pc->count = c.count;
            // QColor's F accessors give channels in the range 0 to 1.
            pc->red = c.color.redF();
            pc->green = c.color.greenF();
            pc->blue = c.color.blueF();
            pc->alpha = c.color.alphaF();
            r->constructions.push_back(pc);
        }
        for (const OutSurface &s : m.surfaces) {
            auto ps = std::make_shared<P::Model::Surface>();
            ps->start = s.start;
            ps->count = s.count;
            ps->controlId = s.controlId;
            ps->role = s.role;
            r->surfaces.push_back(ps);
        }
        for (const OutNavSurface &s : m.navSurfaces) {
            auto ps = std::make_shared<P::Model::NavSurface>();
            ps->start = s.start;
            ps->count = s.count;
            ps->target = s.target;
            r->navSurfaces.push_back(ps);
        }
        // Reserving first avoids repeated growth, since vertices are the largest list of a model.
        r->vertices.reserve(size_t(m.vertices.size()));
        for (const OutVertex &v : m.vertices)
            r->vertices.push_back({v.px, v.py, v.pz, v.nx, v.ny, v.nz});
        // Indices keep their order, so start and count of constructions and surfaces still select
        // the same triangles.
        r->indices.assign(m.indices.cbegin(), m.indices.cend());
        d.models.push_back(r);
    }
    return d;
}

} // namespace Vrel::Glent::Tools::Building
