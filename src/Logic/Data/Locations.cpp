/*
 * Builds the scene locations from project records and wires them to engineering objects through a
 * process-wide table of interface makers. build() creates every location first and only then links
 * each one, because linking resolves breadcrumbs and navigation targets among all locations.
 * link() adds views with widgets, breadcrumbs, group side bars, system buttons, models with
 * navigation surfaces and controls, and scenario buttons. Lights met while linking are kept per
 * location for playDemo(), which toggles a random light or moves to a random neighbour. The
 * colour-set flag is file-wide and pushed to its maker on every build.
 */
#include "Logic/Data/Locations.h"

#include "Engine/Scene/Arrangement.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/StatusControl.h"
#include "Logic/Bars/IBar.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Gadjets/Widget.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Scenario.h"
#include "System/CoreOptions.h"

#include <QDebug>
#include <QMetaObject>
#include <QRandomGenerator>

namespace Vrel::Glent::Logic::Data {

namespace {

// Shared by every Locations instance; it reflects only the last build().
bool g_exoticColors = false;

bool isLight(const Locations::ObjectPtr &object)
{
    switch (object->engineryType()) {
    case Eng::TypedEngineery::SwitchingLight:
    case Eng::TypedEngineery::DimmingLight:
    case Eng::TypedEngineery::RgbLight:
    case Eng::TypedEngineery::DynamicLight:
        return true;
    default:
        return false;
    }
}

// Switches a light through its light slots (isOn, lightOn, lightOff).
void toggleLight(Eng::EngineeringObject *light)
{
    bool on = false;
    // The light classes are not known here, so the slots are reached by name; a light without a
    // bool isOn slot is logged and left as it is.
    if (!QMetaObject::invokeMethod(light, "isOn", Qt::DirectConnection, Q_RETURN_ARG(bool, on))) {
        qDebug() << "Demo: light" << light->devId() << "cannot be switched";
        return;
    }
    // Calls the opposite slot of the current state; whether that call succeeds is not checked.
    QMetaObject::invokeMethod(light, on ? "lightOff" : "lightOn", Qt::DirectConnection);
}

} // namespace

Locations::Makers &Locations::makers()
{
    static Makers m; // global: the families fill it once per process, before any registry is built
    return m;
}

bool Locations::exoticColors()
{
    return g_exoticColors;
}

Locations::Locations(QObject *parent) : VrelProject(parent)
{
    for (int i = 1; i <= 13; ++i)
        m_statusIcons.insert(
            i, QStringLiteral("image://glent/Status/StatusBarIco%1.svg").arg(i, 2, 10, QLatin1Char('0')));
}

Locations::~Locations() = default;

void Locations::build(const Project::Data &data, QSharedPointer<Engineries> engineries)
{
    // The flag and its maker are updated before any location is linked.
    g_exoticColors = data.projectId == ExoticColorsProject;
    if (makers().exoticColors)
        makers().exoticColors(g_exoticColors);

    m_engineries = engineries;

    // Only scenarios marked for the status bar are collected; the pointers refer into data and are
    // cleared at the end of build(), so they never outlive it.
    for (const auto &record : data.engineries) {
        if (const auto *scenario = dynamic_cast<const Project::Scenario *>(record.get())) {
            if (scenario->hasStatusBar)
                m_statusScenarios.insert(scenario->id, scenario);
        }
    }

    std::vector<std::pair<const Project::Location *, QSharedPointer<Engine::ILocation>>> made;
    for (const auto &record : data.locations) {
        if (!record)
            continue;
        auto location = QSharedPointer<Engine::ILocation>::create();
        location->setName(record->name);
        location->setId(record->id);
        addLocation(location); // replaces an earlier location with the same identifier
        made.emplace_back(record.get(), location);
    }
    m_current = -1;
    m_root = data.rootLocationId;

    for (const auto &entry : made) {
        // A location replaced by a later record of the same identifier is not linked.
        if (get(entry.second->GetId()) == entry.second)
            link(*entry.first, *entry.second);
    }
    m_statusScenarios.clear();
}

void Locations::link(const Project::Location &record, Engine::ILocation &location)
{
    const Makers &make = makers();

    // Views with their widgets.
    for (const auto &view : record.arrangements) {
        if (!view)
            continue;
        Engine::Arrangement arrangement = Engine::Arrangement::fromRecord(*view);
        for (const auto &w : view->widgets) {
            if (!w)
                continue;
            const auto maker = make.widgets.constFind(w->widgetType);
            // An entry with an empty maker counts as missing.
            if (maker == make.widgets.constEnd() || !*maker) {
                qDebug().noquote() << "Widget type not supported:" << w->widgetType;
                continue;
            }
            // Without a registry the maker gets null, and an unknown identifier also gives null
            // (with a debug line from get()); the maker decides whether it still makes a widget.
            QSharedPointer<Gadjets::Widget> widget =
                (*maker)(m_engineries ? m_engineries->get(w->objectId) : nullptr);
            if (!widget)
                continue;
            widget->setTitle(w->caption);
            widget->setAnchor(w->anchor);
            widget->setShift(w->x, w->y);
            widget->setSize(w->width, w->height);
            arrangement.widgets.append(widget);
        }
        location.addArrangement(arrangement);
    }

    // Breadcrumb.
    QVariantList path;
    for (qint32 id : record.path) {
        // Breadcrumb identifiers that name no location are dropped; the rest keep their order.
        if (get(id))
            path.append(id);
    }
    location.setSubLocations(path);

    // Side bars of the groups of this location.
    if (m_engineries) {
        // Groups whose getBar() returns null add nothing.
        for (const Engineries::GroupPtr &group : m_engineries->getGroups(location.GetId())) {
            if (QSharedPointer<Bars::IBar> bar = group->getBar())
                location.addBar(bar);
        }
    }

    // System buttons, in the order they were registered; some only in loopback mode.
    for (const Makers::SystemControl &system : make.systemControls) {
        // A null maker is skipped, and loopback-only buttons are added only when the core options
        // report loopback mode.
        if (system.make && (!system.loopbackOnly || GetCoreOptions()->loopback()))
            location.addSystemControl(system.make());
    }

    // Models with their navigation links and controls.
    for (const auto &placed : record.models) {
        if (!placed)
            continue;
        // The geometry is looked up by model identifier in the map the loader filled.
        auto model = QSharedPointer<Engine::IModel>::create(placed->modelId, geometry(placed->modelId));
        location.addModel(placed->modelId, model);
        for (const auto &t : placed->transitions) {
            if (!t)
                continue;
            // Transitions to unknown locations are ignored; each valid target becomes both a
            // navigation surface and a neighbour that playDemo() may pick.
            if (QSharedPointer<Engine::ILocation> target = get(t->target)) {
                model->AddNavigationSurface(target, t->lateral);
                location.addNeighbour(t->target);
            }
        }
        for (const auto &c : placed->controls) {
            if (!c)
                continue;
            ObjectPtr object;
            if (m_engineries) {
                const auto &objects = m_engineries->objects();
                const auto it = objects.find(c->objectId);
                if (it != objects.end())
                    object = it->second;
            }
            if (!object) {
                qDebug().nospace() << "Engineriy not found: " << c->objectId;
                continue;
            }
            model->addControl(object->getControl(c), c->flag);
            // Lights are kept per location for playDemo(); a light placed twice is appended twice
            // and so is picked more often.
            if (isLight(object))
                m_lights[location.GetId()].append(object);
        }
    }

    // Status-bar buttons of the scenarios of this location.
    if (m_engineries && make.scenarioStatus) {
        for (qint32 id : record.engineries) {
            // Only identifiers collected in build() qualify, and the object must exist and be a
            // scenario; the icon number goes through m_statusIcons, e.g. 3 gives
            // StatusBarIco03.svg.
            const Project::Scenario *scenario = m_statusScenarios.value(id);
            if (!scenario)
                continue;
            const auto &objects = m_engineries->objects();
            const auto it = objects.find(id);
            if (it == objects.end() || it->second->engineryType() != Eng::TypedEngineery::Scenario)
                continue;
            location.addStatusControl(make.scenarioStatus(
                it->second, m_statusIcons.value(scenario->statusIcon), scenario->statusCaption));
        }
    }
}

void Locations::playDemo()
{
    // The counter advances even when no location is current.
    ++m_demoStep;
    QSharedPointer<Engine::ILocation> location = currentLocation();
    if (!location)
        return;
    const QVector<ObjectPtr> lights = m_lights.value(location->GetId());
    const QVector<int> &neighbours = location->neighbours();
    auto *random = QRandomGenerator::global();

    // Two of every three steps, or every step when the location has no neighbours and no
    // breadcrumb, toggle a random light if there is one; e.g. steps 1 and 2 toggle, step 3 moves.
    if (m_demoStep % 3 != 0 || (neighbours.isEmpty() && location->subLocations().isEmpty())) {
        if (!lights.isEmpty())
            toggleLight(lights.at(int(random->bounded(quint32(lights.size())))).data());
        return;
    }
    // On a move step a random bit chooses between a random neighbour and back(); with no
    // neighbours it always calls back().
    if ((random->generate() & 1u) && !neighbours.isEmpty())
        changeLocation(neighbours.at(int(random->bounded(quint32(neighbours.size())))));
    else
        back();
}

} // namespace Vrel::Glent::Logic::Data
