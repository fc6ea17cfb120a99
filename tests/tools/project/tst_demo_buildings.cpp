// The five built-in demo buildings as the program finds them in its resources, and the building
// compiler that makes them (`glent-project build` and `preview`).
#include "TestEnv.h"

#include "Engine/Geometry/ModelGeometry.h"

#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Check/ProjectCheck.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"
#include "Logic/Project/Records/Panel.h"
#include "Logic/Project/Records/Scenario.h"
#include "Logic/Project/Records/Thermoregulator.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vrel::Glent::Logic::Project;

namespace {

// Result of one run of the command-line tool. `code` stays -1 when the process did not finish in
// time or did not exit normally, so any test comparing it with 0, 1 or 2 then fails.
struct Run
{
    int code = -1;
    QString out, err;
};

// Runs `glent-project` from the build's binary directory with `args` and waits up to 120000 ms.
// Standard output and error are read only after a normal exit. On a timeout or a crash the caller
// gets the default Run: code -1 and empty text.
Run tool(const QStringList &args)
{
    Run r;
    QProcess p;
    p.start(GlentTest::binPath("glent-project"), args);
    // Both failure cases return before anything is read, so `out` and `err` are empty whenever
    // `code` is -1.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Loads demo number `n` in three steps: it reads the embedded resource Project`n`, unwraps it with
// ProjectArchive::extract, and then parses the extracted bytes into `data` through a Loader. Each
// step that fails writes its reason to `*error` and returns false. The raw resource bytes stay in
// `*archive`, so callers can write that exact file to disk for the tool.
bool loadDemo(int n, QByteArray *archive, Data *data, QString *error)
{
    QFile f(QStringLiteral("://Embedded/Project%1").arg(n));
    // A missing resource, for example a demo number outside the embedded set, ends here with
    // "resource missing".
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("resource missing");
        return false;
    }
    *archive = f.readAll();
    const ProjectArchive::Result r = ProjectArchive::extract(*archive);
    // Only Status::Extracted counts as success. Any other status passes the archive's own error
    // text up to the caller.
    if (r.status != ProjectArchive::Status::Extracted) {
        *error = r.error;
        return false;
    }
    // Parse failures arrive as std::exception and become the error text. Only std::exception is
    // caught here.
    try {
        Loader loader(r.bytes);
        data->load(loader);
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Linear search of the project's models by id. It returns nullptr when no model has that id, and
// the first match when ids repeat.
const Model *model(const Data &d, int id)
{
    for (const auto &m : d.models)
        if (m->id == id)
            return m.get();
    return nullptr;
}

// Triangles the renderer submits for a view: every shown model's constructions, the surfaces of the
// location's controls on it and the navigation surfaces of its transitions.
int viewTriangles(const Data &d, const Location &l, const Location::Arrangement &a)
{
    int n = 0;
    for (const auto &placed : a.models) {
        // A placement that is hidden, or that names a model the project lacks, adds no triangles.
        const Model *m = placed->visible ? model(d, placed->modelId) : nullptr;
        if (!m)
            continue;
        // Control ids and transition targets are collected from every entry of the location that
        // uses this model id. Two entries for the same model therefore merge their controls and
        // transitions.
        QSet<int> controls, targets;
        for (const auto &lm : l.models)
            if (lm->modelId == placed->modelId) {
                for (const auto &c : lm->controls)
                    controls.insert(c->objectId);
                for (const auto &t : lm->transitions)
                    targets.insert(t->target);
            }
        // `count` is a number of indices, three per triangle. A construction of one quad has count
        // 6 and adds 2.
        for (const auto &c : m->constructions)
            n += c->count / 3;
        // A control surface is drawn only when this location puts that control on the model.
        // Surfaces of other controls on a shared model are not counted.
        for (const auto &s : m->surfaces)
            n += controls.contains(s->controlId) ? s->count / 3 : 0;
        // A navigation surface is counted only when one of this location's transitions targets the
        // same location.
        for (const auto &s : m->navSurfaces)
            n += targets.contains(s->target) ? s->count / 3 : 0;
    }
    return n;
}

// The surface names each control looks up.
const QMap<QString, QStringList> &expectedSurfaces()
{
    // Keys are equipment type names and values are the surface roles each control must have. A
    // type not listed, such as Panel, gets an empty list from value(), so no role is required of
    // it.
    static const QMap<QString, QStringList> m{
        {"SwitchingLight", {"S", "C"}}, {"DimmingLight", {"S"}},      {"RgbLight", {"R", "S"}},
        {"DynamicLight", {"S"}},        {"FireSensor", {"Z"}},        {"LeakageSensor", {"Z"}},
        {"IntruderSensor", {"Z"}},      {"TemperatureSensor", {"S"}}, {"Blind", {"F", "R", "C"}},
        {"Curtain", {"F", "R", "C"}},   {"Shutter", {"F", "R", "C"}}, {"Camera", {"F", "Z"}},
        {"DoorPhone", {"F", "Z"}}};
    return m;
}

} // namespace

// Qt Test case: each private slot runs as one test, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TestDemoBuildings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode redirects QStandardPaths to test locations, so runs of the tool do not share
        // state with the user's own directories.
        QStandardPaths::setTestModeEnabled(true);
        // Stops the whole case early if the tool was not built, rather than letting each test fail
        // on code -1.
        QVERIFY(QFile::exists(GlentTest::binPath("glent-project")));
    }

    // One row per demo, Project1 to Project5, matching the resource names loadDemo opens.
    // engineGeometry reuses these rows.
    void everyBuilding_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("Project%d", n) << n;
    }

    // Loads, is clean for `info`, hangs together as a navigable building, and stays light to draw.
    void everyBuilding()
    {
        QFETCH(int, number);
        QByteArray archive;
        Data d;
        QString error;
        QVERIFY2(loadDemo(number, &archive, &d, &error), qPrintable(error));
        QCOMPARE(d.formatNumber, 7u);
        // The in-process check must find nothing. The `info` run below checks that the
        // command-line tool agrees on the same bytes.
        QVERIFY(ProjectCheck::problems(d).isEmpty());

        // The untouched resource bytes are written to a temporary .vrp file, so `info` reads
        // exactly what the program embeds.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.vrp"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(archive);
        out.close();
        const Run info = tool({QStringLiteral("info"), file});
        QCOMPARE(info.code, 0);
        QVERIFY2(info.out.contains(QLatin1String("Problems: none")), qPrintable(info.out));

        // Maps id to location so that transition targets can be resolved, and a missing target
        // gives a null value.
        QMap<int, const Location *> byId;
        for (const auto &l : d.locations)
            byId.insert(l->id, l.get());
        // The root location must come first in the list.
        QCOMPARE(d.locations.front()->id, d.rootLocationId);
        QMap<int, QString> types;
        for (const auto &e : d.engineries)
            types.insert(e->id, e->type);

        // The root is reached from the start, because no transition has to lead to it.
        QSet<int> reached{d.rootLocationId};
        for (const auto &l : d.locations) {
            const QString where = QStringLiteral("location %1 (%2)").arg(l->id).arg(l->name);
            // Each location has one to three views.
            QVERIFY2(!l->arrangements.empty() && l->arrangements.size() <= 3, qPrintable(where));
            // `path` runs from the root to the location itself. A storey, for example, has a path
            // of two ids: the root and its own.
            QVERIFY2(!l->path.empty() && l->path.back() == l->id && l->path.front() == d.rootLocationId,
                     qPrintable(where));
            for (const auto &a : l->arrangements) {
                const int n = viewTriangles(d, *l, *a);
                // Every view must draw something and stay under 40000 triangles, counted as in
                // viewTriangles.
                QVERIFY2(n > 0 && n < 40000, qPrintable(where + QStringLiteral(": %1 triangles").arg(n)));
                // The camera looks down on the place from outside it, like a doll's house.
                QVERIFY2(a->eye.z > a->target.z + 100, qPrintable(where));
            }
            for (const auto &lm : l->models) {
                const Model *m = model(d, lm->modelId);
                QVERIFY2(m, qPrintable(where));
                QSet<int> navTargets;
                for (const auto &s : m->navSurfaces)
                    navTargets.insert(s->target);
                // Every transition needs a navigation surface on the same model with the same
                // target, and the target must be an existing location. A sideways step keeps the
                // path length, and stepping into a child adds one.
                for (const auto &t : lm->transitions) {
                    QVERIFY2(navTargets.contains(t->target), qPrintable(where + " leads nowhere"));
                    const Location *target = byId.value(t->target);
                    QVERIFY(target);
                    // Children are entered from their parent, neighbours sideways on the same level.
                    if (t->lateral)
                        QCOMPARE(target->path.size(), l->path.size());
                    else
                        QCOMPARE(target->path.size(), l->path.size() + 1);
                    // Targets collect across all locations. The final comparison then shows that
                    // each location is the target of some transition or is the root.
                    reached.insert(t->target);
                }
                // Roles are grouped by control id, and the label set records which controls carry
                // a label on this model.
                QMap<int, QSet<QString>> surfaces;
                QSet<int> labels;
                for (const auto &s : m->surfaces)
                    surfaces[s->controlId].insert(s->role);
                for (const auto &lb : m->labels)
                    labels.insert(lb->controlId);
                for (const auto &c : lm->controls) {
                    const QString type = types.value(c->objectId);
                    // An empty type means the control's object id matches no equipment record.
                    QVERIFY2(!type.isEmpty(), qPrintable(where));
                    for (const QString &role : expectedSurfaces().value(type))
                        QVERIFY2(surfaces.value(c->objectId).contains(role),
                                 qPrintable(QStringLiteral("%1: %2 %3 lacks \"%4\"")
                                                .arg(where, type)
                                                .arg(c->objectId)
                                                .arg(role)));
                    // Every type whose name ends in "Sensor" needs a label, whatever else it has.
                    if (type.endsWith(QLatin1String("Sensor")))
                        QVERIFY2(labels.contains(c->objectId), qPrintable(where + " sensor without label"));
                    if (type == QLatin1String("Camera") || type == QLatin1String("DoorPhone"))
                        QVERIFY2(c->view, qPrintable(where + " camera without its own view"));
                }
            }
        }
        QCOMPARE(reached.size(), int(d.locations.size())); // every place can be walked to
    }

    // The scene engine takes every model: room floors are flat navigation surfaces (drawn as the
    // room's area), storey facades are not (picked from the site, never drawn), sensors have labels.
    void engineGeometry_data() { everyBuilding_data(); }
    void engineGeometry()
    {
        QFETCH(int, number);
        QByteArray archive;
        Data d;
        QString error;
        QVERIFY2(loadDemo(number, &archive, &d, &error), qPrintable(error));
        QSet<int> storeys, rooms;
        for (const auto &l : d.locations)
            (l->path.size() == 2 ? storeys : rooms).insert(l->id);
        rooms.remove(d.rootLocationId);
        int roomFloors = 0, facades = 0;
        for (const auto &m : d.models) {
            // The engine's geometry is built for each model. A model with equal minimum and
            // maximum height has no vertical extent and fails.
            Vrel::Glent::Engine::ModelGeometry g(*m);
            QVERIFY(g.maxZ > g.minZ);
            // Navigation surfaces are keyed by the id of the location they lead to.
            for (auto it = g.navSurfaces.cbegin(); it != g.navSurfaces.cend(); ++it) {
                QVERIFY(it.value().count > 0);
                // A surface leading to a room must be flat. Any other target must be a storey,
                // whose surface must not be flat.
                if (rooms.contains(int(it.key()))) {
                    QVERIFY2(it.value().flat, qPrintable(QString::number(it.key())));
                    ++roomFloors;
                } else {
                    QVERIFY(storeys.contains(int(it.key())));
                    QVERIFY(!it.value().flat);
                    ++facades;
                }
            }
            // Each label in the model must make the engine mark its control as labelled.
            for (const auto &lb : m->labels)
                QVERIFY(g.controls.value(unsigned(lb->controlId)).hasLabel);
        }
        // The counts must equal the set sizes: one flat floor per room and one facade per storey
        // across all models.
        QCOMPARE(roomFloors, rooms.size());
        QCOMPARE(facades, storeys.size());
    }

    // The default building shows every kind of equipment the client knows.
    void familyHouseHasEverything()
    {
        QByteArray archive;
        Data d;
        QString error;
        QVERIFY2(loadDemo(1, &archive, &d, &error), qPrintable(error));
        QMap<QString, int> count;
        int statusScenarios = 0, linkedDoorPhones = 0, panelsWithSip = 0;
        QSet<int> cameras;
        // The first pass counts records by type and collects camera ids, so the second pass can
        // check which cameras door phones point at.
        for (const auto &e : d.engineries) {
            ++count[e->type];
            if (e->type == QLatin1String("Camera"))
                cameras.insert(e->id);
        }
        for (const auto &e : d.engineries) {
            // dynamic_pointer_cast yields null for records of another class, so each block below
            // runs only for its own record type.
            if (auto s = std::dynamic_pointer_cast<Scenario>(e); s && s->hasStatusBar) {
                // This is the same 1 to 13 range that `build` enforces, as the "status icon 14"
                // row checks.
                QVERIFY(s->statusIcon >= 1 && s->statusIcon <= 13);
                ++statusScenarios;
            }
            // A door phone counts only if it has video and that video names a camera in this
            // project.
            if (auto p = std::dynamic_pointer_cast<DoorPhone>(e);
                p && p->video && cameras.contains(p->video->cameraId))
                ++linkedDoorPhones;
            if (auto p = std::dynamic_pointer_cast<Panel>(e); p && p->sip && !p->sip->sipAddress.isEmpty())
                ++panelsWithSip;
            if (auto t = std::dynamic_pointer_cast<Thermoregulator>(e)) {
                QCOMPARE(t->thermostat.presets.names.size(), 7);
                QCOMPARE(t->thermostat.modes.names.size(), 8);
                QCOMPARE(t->thermostat.fanSpeeds.names.size(), 6);
                QCOMPARE(t->thermostat.louvers.names.size(), 7);
                QCOMPARE(t->thermostat.target.minimum, 278.15);
            }
            if (auto l = std::dynamic_pointer_cast<DynamicLight>(e)) {
                QVERIFY(l->scenes.size() >= 3);
                QCOMPARE(l->scenes.front()->sceneId, 0); // the "off" scene
            }
        }
        // Every type in the surface table plus five more types must appear at least once in the
        // default building.
        for (const QString &type :
             expectedSurfaces().keys() +
                 QStringList{"Thermoregulator", "Fan", "HeatedFloor", "Panel", "Scenario"})
            QVERIFY2(count.value(type) > 0, qPrintable(type));
        QVERIFY(count.value("Camera") >= 2);
        QVERIFY(statusScenarios >= 3);
        QVERIFY(linkedDoorPhones >= 1);
        QVERIFY(panelsWithSip >= 1);

        QSet<QString> kinds, widgets;
        for (const auto &g : d.groups)
            kinds.insert(g->kind);
        for (const auto &l : d.locations)
            for (const auto &a : l->arrangements)
                for (const auto &w : a->widgets)
                    widgets.insert(w->widgetType);
        // Both comparisons are exact, so an extra kind or widget type fails the test just as a
        // missing one does.
        QCOMPARE(kinds, (QSet<QString>{"Lighting", "Climate", "Mechanics", "Alarm", "Handling"}));
        QCOMPARE(widgets, (QSet<QString>{"Camera", "TemperatureSensor"}));
    }

    void towerIsLarge()
    {
        QByteArray archive;
        Data d;
        QString error;
        QVERIFY2(loadDemo(5, &archive, &d, &error), qPrintable(error));
        int equipment = 0;
        // The comparison adds 1 for each record that is neither a scenario nor a panel.
        for (const auto &e : d.engineries)
            equipment += e->type != QLatin1String("Scenario") && e->type != QLatin1String("Panel");
        QVERIFY2(equipment >= 1500, qPrintable(QString::number(equipment)));
        int storeys = 0;
        // Storeys are counted as locations with a two-id path, the same rule engineGeometry uses.
        for (const auto &l : d.locations)
            storeys += l->path.size() == 2;
        QCOMPARE(storeys, 10);
    }

    // The preview draws a picture of the house, not an empty canvas.
    void preview()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("house.vrp"));
        const QString png = dir.filePath(QStringLiteral("site.png"));
        // The tool takes a file path, so the embedded resource is copied to disk first.
        QVERIFY(QFile::copy(QStringLiteral("://Embedded/Project1"), file));
        const Run r =
            tool({QStringLiteral("preview"), file, png, QStringLiteral("--width"), QStringLiteral("800")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QLatin1String("triangles")), qPrintable(r.out));
        const QImage image(png);
        // A width of 800 produces a 450-pixel image, a 16:9 frame.
        QCOMPARE(image.size(), QSize(800, 450));
        // Samples every 7th pixel in both directions. For 800×450 that is 115 × 65 = 7475 samples,
        // of which more than 50 must differ in colour.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));
        // An unknown location id is expected to end with exit code 1, unlike the code 2 that
        // `build` gives for a bad description.
        QCOMPARE(
            tool({QStringLiteral("preview"), file, png, QStringLiteral("--location"), QStringLiteral("9999")})
                .code,
            1);
    }

    void buildRejectsBadDescriptions_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        // `head` is the shared start of each description. It ends in a comma, so each row appends
        // its storeys and the closing brace, with `room` inserted through %1 where a valid polygon
        // is needed.
        const QString head = QStringLiteral(
            R"({"project": {"id": 7, "title": "T"}, "site": {"ground": [[-500,-500],[900,-500],[900,900],[-500,900]]},)");
        const QString room = QStringLiteral(R"("polygon": [[0,0],[400,0],[400,300],[0,300]])");
        // Truncated JSON fails at parsing, before any field is checked.
        QTest::newRow("not json") << QStringLiteral("{\"project\": ") << QStringLiteral("JSON error");
        QTest::newRow("no storeys") << head + QStringLiteral(R"("storeys": []})")
                                    << QStringLiteral("storeys");
        QTest::newRow("flat polygon")
            << head +
                   QStringLiteral(
                       R"("storeys": [{"name": "G", "rooms": [{"name": "R", "polygon": [[0,0],[1,1]]}]}]})")
            << QStringLiteral("at least 3 points");
        QTest::newRow("unknown equipment")
            << head +
                   QStringLiteral(
                       R"("storeys": [{"name": "G", "rooms": [{"name": "R", %1, "equipment": [{"type": "Toaster", "name": "x"}]}]}]})")
                       .arg(room)
            << QStringLiteral("unknown equipment type Toaster");
        QTest::newRow("door off its edge")
            << head +
                   QStringLiteral(
                       R"("storeys": [{"name": "G", "rooms": [{"name": "R", %1, "doors": [[0, 380, 90]]}]}]})")
                       .arg(room)
            << QStringLiteral("does not fit");
        QTest::newRow("blind without window")
            << head +
                   QStringLiteral(
                       R"("storeys": [{"name": "G", "rooms": [{"name": "R", %1, "equipment": [{"type": "Blind", "name": "b", "window": 0}]}]}]})")
                       .arg(room)
            << QStringLiteral("no window 0");
        QTest::newRow("sofa through the wall")
            << head +
                   QStringLiteral(
                       R"("storeys": [{"name": "G", "rooms": [{"name": "R", %1, "furniture": [["sofa", 390, 100, 200, 90, 80]]}]}]})")
                       .arg(room)
            << QStringLiteral("out of its room");
        // 14 is one past the accepted icon range.
        QTest::newRow("status icon 14")
            << head +
                   QStringLiteral(
                       R"("storeys": [{"name": "G", "rooms": [{"name": "R", %1}]}], "scenarios": [{"name": "s", "icon": 14}]})")
                       .arg(room)
            << QStringLiteral("1 to 13");
        // An alarm group is armed with the project's PIN: there is no built-in one to fall back on.
        QTest::newRow("alarm without pin")
            << head +
                   QStringLiteral(
                       R"("storeys": [{"name": "G", "rooms": [{"name": "R", %1, "equipment": [{"type": "IntruderSensor", "name": "m"}]}]}]})")
                       .arg(room)
            << QStringLiteral("project.pin: required");
    }

    // A PIN the four-digit pad cannot enter builds, with a warning.
    void buildWarnsOfUnenterablePin()
    {
        // Both PINs build. Only the five-digit one must produce the warning. The intruder sensor
        // is included because, as the "alarm without pin" row shows, it makes the PIN required.
        QTemporaryDir dir;
        const QString desc = dir.filePath(QStringLiteral("p.json"));
        const QString out = dir.filePath(QStringLiteral("p.vrp"));
        for (const char *pin : {"12345", "4321"}) {
            QFile f(desc);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral(R"({"project": {"id": 7, "title": "T", "pin": "%1"},
                       "site": {"ground": [[-500,-500],[900,-500],[900,900],[-500,900]]},
                       "storeys": [{"name": "G", "rooms": [{"name": "R", "polygon": [[0,0],[400,0],[400,300],[0,300]],
                         "equipment": [{"type": "IntruderSensor", "name": "m"}]}]}]})")
                        .arg(QLatin1String(pin))
                        .toUtf8());
            f.close();
            const Run r = tool({QStringLiteral("build"), desc, out});
            QCOMPARE(r.code, 0);
            // qstrlen(pin) != 4 is true only for "12345", so the warning must appear for it and
            // must be absent for "4321".
            QCOMPARE(r.err.contains(QLatin1String("project.pin is not four digits")), qstrlen(pin) != 4);
            // The PIN itself is never printed.
            QString printed = r.err + r.out;
            // The file paths are stripped first, so digits in a temporary directory name cannot be
            // mistaken for a printed PIN.
            printed.remove(desc).remove(out);
            QVERIFY2(!printed.contains(QLatin1String(pin)), qPrintable(printed));
        }
    }

    // Every bad description must end with exit code 2, name the problem on standard error, and
    // leave no output file behind.
    void buildRejectsBadDescriptions()
    {
        QFETCH(QString, json);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString desc = dir.filePath(QStringLiteral("b.json"));
        const QString out = dir.filePath(QStringLiteral("b.vrp"));
        QFile f(desc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
        f.close();
        const Run r = tool({QStringLiteral("build"), desc, out});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(out));
    }

    // A minimal valid description builds into a project that `info` finds clean.
    void buildMinimal()
    {
        // Two rooms share the wall at x = 400. The blind's "window": 0 refers to room a's one
        // window entry, which the "blind without window" row lacks.
        QTemporaryDir dir;
        const QString desc = dir.filePath(QStringLiteral("m.json"));
        const QString out = dir.filePath(QStringLiteral("m.vrp"));
        QFile f(desc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"project": {"id": 7, "title": "Shed"},
                   "site": {"ground": [[-500,-500],[900,-500],[900,900],[-500,900]]},
                   "storeys": [{"name": "Ground", "rooms": [
                     {"key": "a", "name": "A", "polygon": [[0,0],[400,0],[400,300],[0,300]], "doors": [[1, 150, 90]],
                      "windows": [[0, 200, 120]], "equipment": [{"type": "Blind", "name": "b", "window": 0},
                      {"type": "SwitchingLight", "name": "l"}]},
                     {"key": "b", "name": "B", "polygon": [[400,0],[700,0],[700,300],[400,300]]}]}]})");
        f.close();
        const Run r = tool({QStringLiteral("build"), desc, out});
        QCOMPARE(r.code, 0);
        const Run info = tool({QStringLiteral("info"), out});
        QCOMPARE(info.code, 0);
        QVERIFY(info.out.contains(QLatin1String("Problems: none")));
        // `info` reports equipment counts by type, and the single blind must show up as one.
        QVERIFY(info.out.contains(QLatin1String("Blind: 1")));
    }
};

// Runs the tests under a core application with no windowing, which is enough for QProcess and for
// loading images with QImage.
QTEST_GUILESS_MAIN(TestDemoBuildings)
#include "tst_demo_buildings.moc"
