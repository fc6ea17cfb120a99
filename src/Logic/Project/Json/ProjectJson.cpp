/*
 * Dumps a loaded project as a single JSON document. Dump walks the project in a fixed order
 * (header, engineries, groups, locations, models) and feeds one JsonEmitter. list writes a key
 * with a one-record-per-line array, while short tuples and small records use inline arrays and
 * objects. The options decide compact output, whether the pin and SIP password are masked, and
 * whether model geometry is written in full or only counted.
 */
#include "Logic/Project/Json/ProjectJson.h"

#include "Logic/Project/Json/JsonEmitter.h"
#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/Motor.h"
#include "Logic/Project/Records/Panel.h"
#include "Logic/Project/Records/Scenario.h"
#include "Logic/Project/Records/SwitchingLight.h"
#include "Logic/Project/Records/Thermoregulator.h"

namespace Vrel::Glent::Logic::Project {

namespace {

class Dump
{
public:
    // Compact mode is simply the emitter without whitespace. The options are held by reference, so
    // they must outlive the Dump.
    Dump(std::string &out, const ProjectJson::Options &options) : j(out, !options.compact), m_options(options)
    {
    }

    void project(const Data &p)
    {
        j.beginObject();
        // The header always has all eight members whatever the format number, the caption
        // included.
        j.member("format", qint32(p.formatNumber));
        j.key("header");
        j.beginObject();
        j.member("formatVersion", p.formatVersion);
        j.member("projectId", p.projectId);
        j.member("title", p.title);
        j.member("revision", p.revision);
        j.member("owner", p.owner);
        j.member("pin", secret(p.pin));
        j.member("rootLocationId", p.rootLocationId);
        j.member("caption", p.caption);
        j.endObject();
        list("engineries", p.engineries, [this](const EngineryData &e) { enginery(e); });
        list("groups", p.groups, [this](const EngineryGroup &g) { group(g); });
        list("locations", p.locations, [this](const Location &l) { location(l); });
        list("models", p.models, [this](const Model &m) { model(m); });
        j.endObject();
    }

private:
    QString secret(const QString &text) const
    {
        // Empty text stays empty even when masked, so the output still shows whether a secret is
        // set: "1234" becomes "***" unless showSecrets is on.
        return m_options.showSecrets || text.isEmpty() ? text : QStringLiteral("***");
    }

    // Each record is dereferenced before it is handed to f, so the vector may hold no null
    // pointers.
    template <class R, class F>
    void list(const char *name, const std::vector<std::shared_ptr<R>> &records, F f)
    {
        j.key(name);
        j.beginArray();
        for (const auto &record : records)
            f(*record);
        j.endArray();
    }

    template <class T> void ints(const char *name, const std::vector<T> &values)
    {
        j.key(name);
        // Inline, so an int list such as a path of 1, 4, 9 stays on one line as [1, 4, 9].
        j.beginArray(true);
        for (const T v : values)
            j.value(v);
        j.endArray();
    }

    void vec3(const char *name, const Vec3 &v)
    {
        j.key(name);
        j.beginArray(true);
        j.value(v.x);
        j.value(v.y);
        j.value(v.z);
        j.endArray();
    }

    void texts(const char *name, const ClimateGroup::ThermoConsts &consts)
    {
        j.key(name);
        // An absent list becomes null and a present but empty one becomes [], keeping the two
        // cases apart.
        if (!consts.present) {
            j.null();
            return;
        }
        j.beginArray(true);
        for (const QString &text : consts.names)
            j.value(text);
        j.endArray();
    }

    void thermostat(const ClimateGroup::Thermostat &t)
    {
        j.beginObject();
        j.key("target");
        // An absent target is null; a present one is an inline object with its three reals.
        if (t.target.present) {
            j.beginObject(true);
            j.member("minimum", t.target.minimum);
            j.member("maximum", t.target.maximum);
            j.member("step", t.target.step);
            j.endObject();
        } else {
            j.null();
        }
        texts("presets", t.presets);
        texts("modes", t.modes);
        texts("fanSpeeds", t.fanSpeeds);
        texts("louvers", t.louvers);
        j.endObject();
    }

    void enginery(const EngineryData &e)
    {
        j.beginObject();
        j.member("id", e.id);
        j.member("type", e.type);
        j.member("designation", e.designation);
        j.member("name", e.name);
        // The type fields are chosen by the record's class through dynamic_cast, not by its type
        // text. Only the first matching branch writes, and a record of none of these classes gets
        // just its four common members.
        if (const auto *light = dynamic_cast<const SwitchingLight *>(&e)) {
            j.member("variant", light->variant);
        } else if (const auto *dimmer = dynamic_cast<const DimmingLight *>(&e)) {
            j.member("positionCount", dimmer->positionCount);
            // The extras are copied into a std::vector because ints accepts only vectors.
            ints("extras", std::vector<qint32>(dimmer->extras.begin(), dimmer->extras.end()));
        } else if (const auto *dynamic = dynamic_cast<const DynamicLight *>(&e)) {
            // Each scene is a full object, one member per line, with an inline colour array.
            list("scenes", dynamic->scenes, [this](const DynamicLight::Scene &s) {
                j.beginObject();
                j.member("sceneId", s.sceneId);
                j.member("value", s.value);
                j.member("name", s.name);
                ints("color", s.color);
                j.endObject();
            });
        } else if (const auto *motor = dynamic_cast<const Motor *>(&e)) {
            j.member("closeMode", motor->closeMode);
        } else if (const auto *regulator = dynamic_cast<const Thermoregulator *>(&e)) {
            j.key("thermostat");
            thermostat(regulator->thermostat);
        } else if (const auto *camera = dynamic_cast<const Camera *>(&e)) {
            j.member("streamUrl", camera->streamUrl);
            j.member("codec", camera->codec);
        } else if (const auto *scenario = dynamic_cast<const Scenario *>(&e)) {
            // The status fields are written even when hasStatusBar is false.
            j.member("hasStatusBar", scenario->hasStatusBar);
            j.member("statusCaption", scenario->statusCaption);
            j.member("statusIcon", scenario->statusIcon);
        } else if (const auto *panel = dynamic_cast<const Panel *>(&e)) {
            j.member("panelInfo", panel->panelInfo);
            j.member("serial", panel->serial);
            j.key("sip");
            if (panel->sip) {
                j.beginObject();
                j.member("sipAddress", panel->sip->sipAddress);
                // Only the password is masked; the SIP address is written as it is.
                j.member("sipPassword", secret(panel->sip->sipPassword));
                j.endObject();
            } else {
                j.null();
            }
        } else if (const auto *phone = dynamic_cast<const DoorPhone *>(&e)) {
            j.member("doorPhoneInfo", phone->doorPhoneInfo);
            list("dtmf", phone->dtmf, [this](const DoorPhone::Dtmf &d) {
                j.beginObject(true);
                j.member("key", d.key);
                j.member("value", d.value);
                j.endObject();
            });
            j.key("video");
            if (phone->video) {
                j.beginObject(true);
                j.member("info", phone->video->info);
                // A camera id of 0 appears as the number 0, not as null.
                j.member("cameraId", phone->video->cameraId);
                j.endObject();
            } else {
                j.null();
            }
        }
        j.endObject();
    }

    void group(const EngineryGroup &g)
    {
        j.beginObject();
        j.member("id", g.id);
        j.member("kind", g.kind);
        j.member("locationId", g.locationId);
        // Members come right after the common fields, before any climate fields.
        ints("members", g.members);
        if (const auto *climate = dynamic_cast<const ClimateGroup *>(&g)) {
            j.member("hasTemperature", climate->hasTemperature);
            j.member("hasThermoregulator", climate->hasThermoregulator);
            j.member("hasFan", climate->hasFan);
            j.member("hasHeatedFloor", climate->hasHeatedFloor);
            // When the group has no thermoregulator, the thermostat key is left out entirely
            // rather than written as null.
            if (climate->hasThermoregulator) {
                j.key("thermostat");
                thermostat(climate->thermostat);
            }
        }
        j.endObject();
    }

    void arrangement(const Location::Arrangement &a)
    {
        j.beginObject();
        vec3("eye", a.eye);
        vec3("target", a.target);
        list("models", a.models, [this](const Location::Arrangement::Model &m) {
            j.beginObject(true);
            j.member("modelId", m.modelId);
            j.member("visible", m.visible);
            vec3("offset", m.offset);
            j.endObject();
        });
        // Title and widgets are written for every arrangement, whatever the project's format
        // number.
        j.member("title", a.title);
        list("widgets", a.widgets, [this](const Location::Widget &w) {
            j.beginObject(true);
            j.member("widgetType", w.widgetType);
            j.member("group", w.group);
            j.member("objectId", w.objectId);
            j.member("caption", w.caption);
            j.member("anchor", w.anchor);
            j.member("x", w.x);
            j.member("y", w.y);
            j.member("width", w.width);
            j.member("height", w.height);
            j.endObject();
        });
        j.endObject();
    }

    void location(const Location &l)
    {
        j.beginObject();
        j.member("id", l.id);
        j.member("code", l.code);
        j.member("name", l.name);
        list("arrangements", l.arrangements, [this](const Location::Arrangement &a) { arrangement(a); });
        ints("path", l.path);
        list("models", l.models, [this](const Location::Model &m) {
            j.beginObject();
            j.member("modelId", m.modelId);
            list("transitions", m.transitions, [this](const Location::Model::Transition &t) {
                j.beginObject(true);
                j.member("target", t.target);
                j.member("lateral", t.lateral);
                j.endObject();
            });
            list("controls", m.controls, [this](const Location::Model::Contol &c) {
                j.beginObject();
                j.member("objectId", c.objectId);
                j.member("flag", c.flag);
                j.key("view");
                // A control's view is a whole arrangement, written by the same method as the
                // location's own arrangements.
                if (c.view)
                    arrangement(*c.view);
                else
                    j.null();
                j.endObject();
            });
            j.endObject();
        });
        // Empty enginery ids give [], never null.
        ints("engineries", l.engineries);
        j.endObject();
    }

    void model(const Model &m)
    {
        j.beginObject();
        j.member("id", m.id);
        list("labels", m.labels, [this](const Model::Label &l) {
            j.beginObject(true);
            j.member("controlId", l.controlId);
            j.member("labelKind", l.labelKind);
            vec3("position", l.position);
            j.endObject();
        });
        list("constructions", m.constructions, [this](const Model::Construction &c) {
            j.beginObject(true);
            j.member("start", c.start);
            j.member("count", c.count);
            j.key("color");
            // The four colour components form one inline array in red, green, blue, alpha order.
            j.beginArray(true);
            j.value(c.red);
            j.value(c.green);
            j.value(c.blue);
            j.value(c.alpha);
            j.endArray();
            j.endObject();
        });
        list("surfaces", m.surfaces, [this](const Model::Surface &s) {
            j.beginObject(true);
            j.member("start", s.start);
            j.member("count", s.count);
            j.member("controlId", s.controlId);
            j.member("role", s.role);
            j.endObject();
        });
        list("navSurfaces", m.navSurfaces, [this](const Model::NavSurface &s) {
            j.beginObject(true);
            j.member("start", s.start);
            j.member("count", s.count);
            j.member("target", s.target);
            j.endObject();
        });
        list("sharedSurfaces", m.sharedSurfaces, [this](const Model::SharedSurface &s) {
            j.beginObject(true);
            j.member("start", s.start);
            j.member("count", s.count);
            j.member("ownerId", s.ownerId);
            j.endObject();
        });
        // Without the geometry option only the sizes are written, so three vertices give
        // "vertices": 3. This path closes the object itself before returning, which keeps the
        // brackets balanced.
        if (!m_options.geometry) {
            j.member("vertices", qint64(m.vertices.size()));
            j.member("indices", qint64(m.indices.size()));
            j.endObject();
            return;
        }
        j.key("vertices");
        // Each vertex is an inline array of six numbers, position then normal, with one vertex per
        // line.
        j.beginArray();
        for (const Model::Vertex &v : m.vertices) {
            j.beginArray(true);
            j.value(v.x);
            j.value(v.y);
            j.value(v.z);
            j.value(v.nx);
            j.value(v.ny);
            j.value(v.nz);
            j.endArray();
        }
        j.endArray();
        ints("indices", m.indices);
        j.endObject();
    }

    JsonEmitter j;
    const ProjectJson::Options &m_options;
};

} // namespace

std::string ProjectJson::write(const Data &project, const Options &options)
{
    std::string out;
    // The Dump is a temporary that writes straight into out, which is returned once the project
    // object is closed.
    Dump(out, options).project(project);
    return out;
}

} // namespace Vrel::Glent::Logic::Project
