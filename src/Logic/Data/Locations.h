#pragma once

#include "Engine/Scene/VrelProject.h"
#include "Logic/Data/Engineries.h"

#include <QHash>
#include <QMap>
#include <QSharedPointer>
#include <QVector>

#include <functional>
#include <memory>

namespace Vrel::Glent::Engine {
class ILocation;
class StatusControl;
} // namespace Vrel::Glent::Engine

namespace Vrel::Glent::Logic::Gadjets {
class Widget;
}

namespace Vrel::Glent::Logic::Project {
class Data;
class Location;
class Scenario;
} // namespace Vrel::Glent::Logic::Project

namespace Vrel::Glent::Logic::Data {

// The scene project built from the location records: locations, views, placed models, navigation
// links, controls, widgets, side bars and status-bar buttons, plus the demo walk-through of loopback
// mode. The loader thread fills the geometry map first; build() runs on the GUI thread.
class Locations : public Engine::VrelProject
{
    Q_OBJECT

public:
    using ObjectPtr = Engineries::ObjectPtr;
    using WidgetMaker = std::function<QSharedPointer<Gadjets::Widget>(ObjectPtr object)>;
    using StatusMaker = std::function<QSharedPointer<Engine::StatusControl>()>;
    using ScenarioStatusMaker = std::function<QSharedPointer<Engine::StatusControl>(
        ObjectPtr scenario, const QString &icon, const QString &caption)>;

    // The makers of the interface pieces a location gets; each comes with the class it makes. An
    // empty maker leaves its piece out.
    struct Makers
    {
        QHash<QString, WidgetMaker> widgets; // by widget type: "Camera", "TemperatureSensor"
        // The system buttons of every location, in this order (Controls::registerStatusControls).
        struct SystemControl
        {
            bool loopbackOnly = false; // shown only in loopback mode (demo mode)
            StatusMaker make;
        };
        QVector<SystemControl> systemControls;
        ScenarioStatusMaker scenarioStatus;     // status-bar button of a scenario
        std::function<void(bool)> exoticColors; // the switching-light colour set
    };
    static Makers &makers();

    // Project 1061 shows its switching lights in the alternative colour set.
    static constexpr qint32 ExoticColorsProject = 1061;
    // The colour set chosen by the last build().
    static bool exoticColors();

    explicit Locations(QObject *parent = nullptr);
    ~Locations() override;

    void build(const Project::Data &data, QSharedPointer<Engineries> engineries);
    void link(const Project::Location &record, Engine::ILocation &location);
    // One step of the demo walk-through.
    void playDemo();

    QSharedPointer<Engineries> engineries() const { return m_engineries; }
    QVector<ObjectPtr> lights(int locationId) const { return m_lights.value(locationId); }
    QString statusIcon(int number) const { return m_statusIcons.value(number); }
    int demoStep() const { return m_demoStep; }

private:
    QSharedPointer<Engineries> m_engineries;
    QMap<int, QString> m_statusIcons;
    QMap<int, QVector<ObjectPtr>> m_lights;
    int m_demoStep = 0;
    // Scenario records with a status-bar entry, by identifier; only during build().
    QHash<qint32, const Project::Scenario *> m_statusScenarios;
};

} // namespace Vrel::Glent::Logic::Data
