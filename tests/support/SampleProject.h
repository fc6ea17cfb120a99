/*
 * Builds one project in memory that fills every record class with non-default values, so a round
 * trip through the format or the tool can be compared field by field. make() assembles it: head()
 * gives each device its common fields, thermostat() is shared by the thermoregulator and the
 * climate group, and arrangement() and model() supply views and geometry. The ids tie together:
 * group members, location device lists, the widget, the labels and the door-phone camera all name
 * device ids from 1001 to 1011, and transitions and navigation surfaces name location ids 1 and 2.
 */
#pragma once

// A small project that holds every record class with non-default values, for the tests of the
// project format and of the project tool.

#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/Motor.h"
#include "Logic/Project/Records/Panel.h"
#include "Logic/Project/Records/Scenario.h"
#include "Logic/Project/Records/SwitchingLight.h"
#include "Logic/Project/Records/Thermoregulator.h"

namespace SampleProject {

using namespace Vrel::Glent::Logic::Project;

// Fills the fields every device record shares; the designation is the id modulo 100, so 1001 gets
// "1" and 1011 gets "11".
template <class R> std::shared_ptr<R> head(qint32 id, const char *type, const char *name)
{
    auto r = std::make_shared<R>();
    r->id = id;
    r->type = QString::fromLatin1(type);
    r->designation = QString::number(id % 100);
    r->name = QString::fromUtf8(name);
    return r;
}

inline ClimateGroup::Thermostat thermostat()
{
    ClimateGroup::Thermostat t;
    t.target.present = true;
    t.target.minimum = 278.15;
    t.target.maximum = 308.15;
    t.target.step = 0.5;
    t.presets.present = true;
    t.presets.names = QStringList{"Manual", "Auto", "Comfort"};
    t.modes.present = true;
    t.modes.names = QStringList{"Manual", "Cooling", "Heating"};
    t.fanSpeeds.present = true;
    t.fanSpeeds.names = QStringList{"Low", "High"};
    // louvers absent
    return t;
}

// A camera view whose eye x and target z move with shift, so each call gives a different view; the
// title reads "View 1" for shift 1.0. The optional widget points at device 1008.
inline std::shared_ptr<Location::Arrangement> arrangement(double shift, qint32 modelId, bool withWidget)
{
    auto a = std::make_shared<Location::Arrangement>();
    a->eye = {1.5 + shift, -20.25, 12.0};
    a->target = {0.0, 0.125, shift};
    auto placed = std::make_shared<Location::Arrangement::Model>();
    placed->modelId = modelId;
    placed->visible = true;
    placed->offset = {0.0, 0.0, 3.0};
    a->models.push_back(placed);
    a->title = QStringLiteral("View %1").arg(shift);
    if (withWidget) {
        auto w = std::make_shared<Location::Widget>();
        w->widgetType = "TemperatureSensor";
        w->group = "Climate";
        w->objectId = 1008;
        w->caption = "Inside";
        w->anchor = "RightUp";
        w->x = 1;
        w->y = 2;
        w->width = 3;
        w->height = 1;
        a->widgets.push_back(w);
    }
    return a;
}

inline std::shared_ptr<Model> model(qint32 id, qint32 controlId, qint32 navTarget)
{
    auto m = std::make_shared<Model>();
    m->id = id;
    // two quads: one a control surface, one a navigation surface
    for (int q = 0; q < 2; ++q) {
        for (int i = 0; i < 4; ++i) {
            Model::Vertex v;
            // The bits of i pick the corner: bit 0 steps x and bit 1 steps y, so quad 1 spans x
            // 2..3 at z 0.25, beside quad 0 at x 0..1 and z 0.
            v.x = float(q * 2 + (i & 1));
            v.y = float(i >> 1);
            v.z = 0.25f * float(q);
            v.nz = 1.f;
            m->vertices.push_back(v);
        }
        // Each quad adds six indices counted from its own first vertex, 12 in all: indices 0..5
        // draw quad 0 and 6..11 draw quad 1.
        const quint32 b = quint32(q * 4);
        for (quint32 k : {0u, 1u, 2u, 2u, 1u, 3u})
            m->indices.push_back(b + k);
    }
    auto label = std::make_shared<Model::Label>();
    label->controlId = controlId;
    label->position = {0.5, 0.5, 1.0};
    m->labels.push_back(label);
    // The construction covers all 12 indices; the control surface takes quad 0, the navigation
    // surface takes quad 1, and the shared surface takes only the first triangle.
    auto c = std::make_shared<Model::Construction>();
    c->start = 0;
    c->count = 12;
    c->red = 0.5;
    c->green = 0.25;
    c->blue = 1.0;
    c->alpha = 0.75;
    m->constructions.push_back(c);
    auto s = std::make_shared<Model::Surface>();
    s->start = 0;
    s->count = 6;
    s->controlId = controlId;
    s->role = "S";
    m->surfaces.push_back(s);
    auto n = std::make_shared<Model::NavSurface>();
    n->start = 6;
    n->count = 6;
    n->target = navTarget;
    m->navSurfaces.push_back(n);
    auto sh = std::make_shared<Model::SharedSurface>();
    sh->start = 0;
    sh->count = 3;
    sh->ownerId = controlId;
    m->sharedSurfaces.push_back(sh);
    return m;
}

inline Data make()
{
    Data p;
    p.formatNumber = 7;
    p.formatVersion = "3.0";
    p.projectId = 4242;
    p.title = QString::fromUtf8("Villa Ünter den Linden");
    // Revision, owner, pin and caption are set as well, so each header field holds a non-default
    // value.
    p.revision = 17;
    p.owner = "demo";
    p.pin = "2580";
    p.rootLocationId = 1;
    p.caption = "Sample";

    auto sw = head<SwitchingLight>(1001, "SwitchingLight", "Ceiling");
    sw->variant = 2;
    auto dim = head<DimmingLight>(1002, "DimmingLight", "Wall lamp");
    dim->positionCount = 11;
    dim->extras = {{5, 7, 90}};
    auto dyn = head<DynamicLight>(1003, "DynamicLight", "Strip");
    auto scene = std::make_shared<DynamicLight::Scene>();
    scene->sceneId = 1;
    scene->value = 33;
    scene->name = "Sunset";
    scene->color = {255, 128, 0, 255};
    dyn->scenes.push_back(scene);
    auto blind = head<Motor>(1004, "Blind", "Blind");
    blind->closeMode = "CloseDown";
    auto thermo = head<Thermoregulator>(1005, "Thermoregulator", "Thermostat");
    thermo->thermostat = thermostat();
    auto cam = head<Camera>(1006, "Camera", "Porch");
    cam->streamUrl = "rtsp://127.0.0.1:8554/porch";
    cam->codec = "Auto";
    auto scenario = head<Scenario>(1007, "Scenario", "Leave home");
    scenario->hasStatusBar = true;
    scenario->statusCaption = "Away";
    scenario->statusIcon = 4;
    auto sensor = head<EngineryData>(1008, "TemperatureSensor", "Inside");
    auto panel = head<Panel>(1009, "Panel", "Hall panel");
    panel->panelInfo = "wall";
    panel->serial = "SN-77";
    panel->sip = std::make_shared<Panel::Sip>();
    panel->sip->sipAddress = "sip:hall@127.0.0.1";
    panel->sip->sipPassword = "hunter2";
    auto phone = head<DoorPhone>(1010, "DoorPhone", "Gate");
    phone->doorPhoneInfo = "gate";
    auto tone = std::make_shared<DoorPhone::Dtmf>();
    tone->key = "#";
    tone->value = "open";
    phone->dtmf.push_back(tone);
    phone->video = std::make_shared<DoorPhone::Video>();
    phone->video->info = "cam";
    phone->video->cameraId = 1006;
    auto fan = head<EngineryData>(1011, "Fan", "Fan");
    // Clearing the designation that head() set leaves one record with an empty designation.
    fan->designation.clear();
    p.engineries = {sw, dim, dyn, blind, thermo, cam, scenario, sensor, panel, phone, fan};

    auto lighting = std::make_shared<EngineryGroup>();
    lighting->id = 1;
    lighting->kind = "Lighting";
    lighting->locationId = 2;
    lighting->members = {1001, 1002, 1003};
    auto climate = std::make_shared<ClimateGroup>();
    climate->id = 2;
    climate->kind = "Climate";
    climate->locationId = 2;
    // The climate members are the thermoregulator, the temperature sensor and the fan.
    climate->members = {1005, 1008, 1011};
    climate->hasTemperature = true;
    climate->hasThermoregulator = true;
    climate->thermostat = thermostat();
    climate->hasFan = true;
    p.groups = {lighting, climate};

    auto root = std::make_shared<Location>();
    root->id = 1;
    // Only the root gets a code; the kitchen keeps the default.
    root->code = "0";
    root->name = "House";
    // Two arrangements, and only the second has a widget, so both cases appear.
    root->arrangements = {arrangement(0.0, 10, false), arrangement(1.0, 10, true)};
    root->path = {1};
    auto placed = std::make_shared<Location::Model>();
    placed->modelId = 10;
    auto down = std::make_shared<Location::Model::Transition>();
    down->target = 2;
    placed->transitions.push_back(down);
    // The control carries its own view, a third arrangement that differs from the location's two
    // by its shift.
    auto control = std::make_shared<Location::Model::Contol>();
    control->objectId = 1001;
    control->flag = true;
    control->view = arrangement(2.0, 10, false);
    placed->controls.push_back(control);
    root->models.push_back(placed);
    root->engineries = {1001, 1002};

    auto room = std::make_shared<Location>();
    room->id = 2;
    room->name = "Kitchen";
    room->arrangements = {arrangement(3.0, 11, false)};
    // The path lists location ids from the root down to this location itself.
    room->path = {1, 2};
    auto placedRoom = std::make_shared<Location::Model>();
    placedRoom->modelId = 11;
    auto side = std::make_shared<Location::Model::Transition>();
    side->target = 1;
    // The kitchen's way back to the root is lateral while the root's way down is not, so both
    // kinds of transition are written.
    side->lateral = true;
    placedRoom->transitions.push_back(side);
    room->models.push_back(placedRoom);
    p.locations = {root, room};

    // Model 10 controls 1001 and navigates to location 2; model 11 controls 1002 and navigates
    // back to location 1.
    p.models = {model(10, 1001, 2), model(11, 1002, 1)};
    return p;
}

} // namespace SampleProject
