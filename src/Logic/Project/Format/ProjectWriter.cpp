/*
 * Serializes a loaded project back into the tagged node format for one format number from 4 to 7.
 * The static write builds a ProjectWriter and emits the tag, the header list and four section
 * lists, then takes the bytes. Each record class has its own write overload, and writeList lets
 * any vector of shared records reuse them. Each list is opened with its exact child count, so each
 * overload must write exactly that many nodes; the three bare reals of writeVec3 count as three.
 * Format-dependent fields branch on m_format.
 */
#include "Logic/Project/Format/ProjectWriter.h"

#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/Motor.h"
#include "Logic/Project/Records/Panel.h"
#include "Logic/Project/Records/Scenario.h"
#include "Logic/Project/Records/SwitchingLight.h"
#include "Logic/Project/Records/Thermoregulator.h"

#include <stdexcept>

namespace Vrel::Glent::Logic::Project {

namespace {

// The record as class R, or a default one when the record is a plain head with R's type text, so
// that what is written always loads again.
template <class R> const R &as(const EngineryData &record)
{
    // One default R per template instance, built on the first call and shared by every later call,
    // so the returned reference stays valid for the program's lifetime.
    static const R defaults;
    const R *typed = dynamic_cast<const R *>(&record);
    return typed ? *typed : defaults;
}

} // namespace

// Checking here lets every other method rely on m_format lying in 4..7, and makes the static write
// throw before any byte exists.
ProjectWriter::ProjectWriter(unsigned formatNumber) : m_format(formatNumber)
{
    if (formatNumber < 4 || formatNumber > 7)
        throw std::invalid_argument("project format number must be 4 to 7");
}

// Two zero-padded digits after "TF": 7 gives "TF07". A number of 100 or more gives five
// characters, which Writer::writeVersion refuses.
QString ProjectWriter::versionTag(unsigned formatNumber)
{
    return QStringLiteral("TF%1").arg(formatNumber, 2, 10, QLatin1Char('0'));
}

QByteArray ProjectWriter::write(const Data &project, unsigned formatNumber)
{
    ProjectWriter writer(formatNumber);
    writer.writeVersion();
    writer.writeHeader(project);
    writer.writeSections(project);
    return writer.take();
}

void ProjectWriter::writeVersion()
{
    m_out.writeVersion(versionTag(m_format));
}

void ProjectWriter::writeHeader(const Data &project)
{
    // Format 4 has seven header fields; from format 5 the caption written at the end makes eight.
    m_out.beginList(m_format == 4 ? 7 : 8);
    m_out.writeText(project.formatVersion);
    m_out.writeInt(project.projectId);
    m_out.writeText(project.title);
    m_out.writeInt(project.revision);
    m_out.writeText(project.owner);
    m_out.writeText(project.pin);
    m_out.writeInt(project.rootLocationId);
    if (m_format >= 5)
        m_out.writeText(project.caption);
}

template <class R> void ProjectWriter::writeList(const std::vector<std::shared_ptr<R>> &records)
{
    // The count comes first, then one node per record through the overload chosen by R; records
    // are dereferenced, so none may be null.
    m_out.beginList(records.size());
    for (const auto &record : records)
        write(*record);
}

void ProjectWriter::writeSections(const Data &project)
{
    auto section = [this](const char *name, const auto &records) {
        // One more than the record count because the section name comes first: two engineries give
        // a list of three, the text "Engineries" and then both records.
        m_out.beginList(records.size() + 1);
        m_out.writeText(QLatin1String(name));
        for (const auto &record : records)
            write(*record);
    };
    section("Engineries", project.engineries);
    section("Subgineries", project.groups);
    section("Locations", project.locations);
    section("Models", project.models);
}

// Three bare reals with no list of their own, so they take three slots in the caller's list.
void ProjectWriter::writeVec3(const Vec3 &v)
{
    m_out.writeReal(v.x);
    m_out.writeReal(v.y);
    m_out.writeReal(v.z);
}

void ProjectWriter::write(const EngineryData &record)
{
    // Eight fields: id, type, designation, name, the type fields, two nulls and the status bar
    // field. Each path below writes exactly one node for that last field.
    m_out.beginList(8);
    m_out.writeInt(record.id);
    m_out.writeText(record.type);
    m_out.writeOptionalText(record.designation);
    m_out.writeOptionalText(record.name);
    writeTypeFields(record);
    m_out.writeNull(); // 5 and 6: not read by this program
    m_out.writeNull();
    // The status bar is chosen by the type text, not by the class. A record whose text is
    // "Scenario" but which is not a Scenario uses the default one from as.
    if (record.type == QLatin1String("Scenario")) {
        const Scenario &scenario = as<Scenario>(record);
        if (scenario.hasStatusBar) {
            m_out.beginList(2);
            m_out.writeOptionalText(scenario.statusCaption);
            m_out.writeInt(scenario.statusIcon);
            // Returning here skips the trailing null, so the status list takes its place instead
            // of adding a ninth field.
            return;
        }
    }
    m_out.writeNull();
}

void ProjectWriter::writeTypeFields(const EngineryData &record)
{
    // Chosen by the type text only. A record whose class does not match its text writes the
    // defaults of the class its text names, and each branch writes exactly one node.
    const QString &type = record.type;
    if (type == QLatin1String("SwitchingLight")) {
        // Format 7 adds the variant as a one-element list; earlier formats leave the field null.
        if (m_format >= 7) {
            m_out.beginList(1);
            m_out.writeInt(as<SwitchingLight>(record).variant);
        } else {
            m_out.writeNull();
        }
    } else if (type == QLatin1String("DimmingLight")) {
        const DimmingLight &light = as<DimmingLight>(record);
        // From format 7 the list holds positionCount followed by the extras, and its count of 4
        // expects exactly three extras. Earlier formats write positionCount alone.
        m_out.beginList(m_format >= 7 ? 4 : 1);
        m_out.writeInt(light.positionCount);
        if (m_format >= 7) {
            for (const qint32 extra : light.extras)
                m_out.writeInt(extra);
        }
    } else if (type == QLatin1String("DynamicLight")) {
        const DynamicLight &light = as<DynamicLight>(record);
        // Each scene is a four-field list: id, value, name (null when empty) and the colour as an
        // int list.
        m_out.beginList(light.scenes.size());
        for (const auto &scene : light.scenes) {
            m_out.beginList(4);
            m_out.writeInt(scene->sceneId);
            m_out.writeInt(scene->value);
            m_out.writeOptionalText(scene->name);
            m_out.writeIntList(scene->color);
        }
    } else if (Motor::isMotorType(type)) {
        m_out.beginList(1);
        m_out.writeOptionalText(as<Motor>(record).closeMode);
    } else if (type == QLatin1String("Thermoregulator")) {
        // The thermostat's five-field list is the whole type field.
        write(as<Thermoregulator>(record).thermostat);
    } else if (type == QLatin1String("Camera")) {
        const Camera &camera = as<Camera>(record);
        m_out.beginList(2);
        // Both use writeText, so an empty URL or codec stays an empty text node rather than null.
        m_out.writeText(camera.streamUrl);
        m_out.writeText(camera.codec);
    } else if (type == QLatin1String("Panel")) {
        const Panel &panel = as<Panel>(record);
        // Three children: panelInfo, then a two-element list whose first slot is always null and
        // whose second is the serial, then the SIP pair or null.
        m_out.beginList(3);
        m_out.writeText(panel.panelInfo);
        m_out.beginList(2);
        m_out.writeNull();
        m_out.writeOptionalText(panel.serial);
        if (panel.sip) {
            m_out.beginList(2);
            m_out.writeOptionalText(panel.sip->sipAddress);
            m_out.writeOptionalText(panel.sip->sipPassword);
        } else {
            m_out.writeNull();
        }
    } else if (type == QLatin1String("DoorPhone")) {
        const DoorPhone &phone = as<DoorPhone>(record);
        m_out.beginList(3);
        m_out.writeText(phone.doorPhoneInfo);
        // No tones gives null rather than an empty list.
        if (phone.dtmf.empty()) {
            m_out.writeNull();
        } else {
            m_out.beginList(phone.dtmf.size());
            for (const auto &tone : phone.dtmf) {
                m_out.beginList(2);
                m_out.writeText(tone->key);
                m_out.writeText(tone->value);
            }
        }
        if (phone.video) {
            m_out.beginList(2);
            m_out.writeText(phone.video->info);
            // A camera id of 0 is written as null, so 0 stands for no camera.
            if (phone.video->cameraId != 0)
                m_out.writeInt(phone.video->cameraId);
            else
                m_out.writeNull();
        } else {
            m_out.writeNull();
        }
    } else {
        // Any other type text, a plain head included, has no type fields and writes a single null.
        m_out.writeNull();
    }
}

void ProjectWriter::write(const EngineryGroup &record)
{
    m_out.beginList(5);
    m_out.writeInt(record.id);
    m_out.writeText(record.kind);
    m_out.writeInt(record.locationId);
    // Unlike the enginery type fields, the climate block is chosen by the class, not by the kind
    // text.
    const auto *climate = dynamic_cast<const ClimateGroup *>(&record);
    if (climate) {
        m_out.beginList(4);
        // A present feature is marked by an empty list and an absent one by null; neither carries
        // a value.
        auto flag = [this](bool present) {
            if (present)
                m_out.beginList(0);
            else
                m_out.writeNull();
        };
        flag(climate->hasTemperature);
        // Null when the flag is clear, so the block keeps exactly four children either way.
        if (climate->hasThermoregulator)
            write(climate->thermostat);
        else
            m_out.writeNull();
        flag(climate->hasFan);
        flag(climate->hasHeatedFloor);
    } else {
        m_out.writeNull();
    }
    m_out.writeIntList(record.members);
}

void ProjectWriter::write(const ClimateGroup::ThermoTarget &record)
{
    // An absent target is one null in place of the three-real list, so the thermostat still has
    // five children.
    if (!record.present) {
        m_out.writeNull();
        return;
    }
    m_out.beginList(3);
    m_out.writeReal(record.minimum);
    m_out.writeReal(record.maximum);
    m_out.writeReal(record.step);
}

void ProjectWriter::write(const ClimateGroup::ThermoConsts &record)
{
    if (!record.present) {
        m_out.writeNull();
        return;
    }
    // One text node per name, in order, after the count.
    m_out.beginList(size_t(record.names.size()));
    for (const QString &name : record.names)
        m_out.writeText(name);
}

void ProjectWriter::write(const ClimateGroup::Thermostat &record)
{
    m_out.beginList(5);
    write(record.target);
    write(record.presets);
    write(record.modes);
    write(record.fanSpeeds);
    write(record.louvers);
}

void ProjectWriter::write(const Location &record)
{
    m_out.beginList(7);
    m_out.writeInt(record.id);
    m_out.writeOptionalText(record.code);
    m_out.writeText(record.name);
    writeList(record.arrangements);
    m_out.writeIntList(record.path);
    writeList(record.models);
    // An empty enginery list is written as null, while an empty path above is still an empty list.
    if (record.engineries.empty())
        m_out.writeNull();
    else
        m_out.writeIntList(record.engineries);
}

void ProjectWriter::write(const Location::Arrangement &record)
{
    // Format 5 and later have nine fields: eye 3 + target 3 + models 1 + title + widgets. Format 4
    // leaves out the last two, giving 7.
    m_out.beginList(m_format >= 5 ? 9 : 7);
    writeVec3(record.eye);
    writeVec3(record.target);
    writeList(record.models);
    if (m_format >= 5) {
        m_out.writeText(record.title);
        writeList(record.widgets);
    }
}

void ProjectWriter::write(const Location::Arrangement::Model &record)
{
    m_out.beginList(5);
    m_out.writeInt(record.modelId);
    m_out.writeBool(record.visible);
    writeVec3(record.offset);
}

void ProjectWriter::write(const Location::Widget &record)
{
    m_out.beginList(10);
    m_out.writeText(record.widgetType);
    m_out.writeText(record.group);
    m_out.writeInt(record.objectId);
    m_out.writeText(record.caption);
    m_out.writeText(record.anchor);
    m_out.writeInt(record.x);
    m_out.writeInt(record.y);
    m_out.writeInt(record.width);
    m_out.writeInt(record.height);
    m_out.writeNull(); // not read by this program
}

void ProjectWriter::write(const Location::Model &record)
{
    m_out.beginList(3);
    m_out.writeInt(record.modelId);
    writeList(record.transitions);
    writeList(record.controls);
}

void ProjectWriter::write(const Location::Model::Transition &record)
{
    m_out.beginList(2);
    m_out.writeInt(record.target);
    m_out.writeBool(record.lateral);
}

void ProjectWriter::write(const Location::Model::Contol &record)
{
    m_out.beginList(3);
    m_out.writeInt(record.objectId);
    m_out.writeBool(record.flag);
    // The view is a full arrangement, so its field count also depends on the format number; no
    // view gives null.
    if (record.view)
        write(*record.view);
    else
        m_out.writeNull();
}

void ProjectWriter::write(const Model &record)
{
    m_out.beginList(8);
    m_out.writeInt(record.id);
    writeList(record.labels);
    writeList(record.constructions);
    writeList(record.surfaces);
    writeList(record.navSurfaces);
    writeList(record.sharedSurfaces);
    // Vertices are held by value, not as shared pointers, so they cannot go through writeList and
    // are looped here.
    m_out.beginList(record.vertices.size());
    for (const Model::Vertex &vertex : record.vertices)
        write(vertex);
    m_out.writeIntList(record.indices);
}

void ProjectWriter::write(const Model::Vertex &record)
{
    m_out.beginList(6);
    m_out.writeReal(record.x);
    m_out.writeReal(record.y);
    m_out.writeReal(record.z);
    m_out.writeReal(record.nx);
    m_out.writeReal(record.ny);
    m_out.writeReal(record.nz);
}

void ProjectWriter::write(const Model::Label &record)
{
    m_out.beginList(5);
    m_out.writeInt(record.controlId);
    m_out.writeInt(record.labelKind);
    writeVec3(record.position);
}

void ProjectWriter::write(const Model::Construction &record)
{
    m_out.beginList(6);
    m_out.writeInt(record.start);
    m_out.writeInt(record.count);
    m_out.writeReal(record.red);
    m_out.writeReal(record.green);
    m_out.writeReal(record.blue);
    m_out.writeReal(record.alpha);
}

void ProjectWriter::write(const Model::Surface &record)
{
    m_out.beginList(4);
    m_out.writeInt(record.start);
    m_out.writeInt(record.count);
    // The control id is written as a real node, not an int.
    m_out.writeReal(record.controlId);
    m_out.writeText(record.role);
}

void ProjectWriter::write(const Model::NavSurface &record)
{
    m_out.beginList(3);
    m_out.writeInt(record.start);
    m_out.writeInt(record.count);
    // The target is likewise written as a real.
    m_out.writeReal(record.target);
}

void ProjectWriter::write(const Model::SharedSurface &record)
{
    m_out.beginList(3);
    m_out.writeInt(record.start);
    m_out.writeInt(record.count);
    // The owner id is an int node, unlike the real-valued ids of the two surface kinds above.
    m_out.writeInt(record.ownerId);
}

} // namespace Vrel::Glent::Logic::Project
