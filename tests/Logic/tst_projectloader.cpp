// The loader thread's geometry preparation: spread over the cores, it gives every model exactly the
// geometry a one-by-one preparation gives, and a damaged project still ends the load with the error
// of its first bad model.
#include "WrittenProject.h"

#include "Engine/Geometry/GeometryPreparation.h"
#include "Engine/Geometry/ModelGeometry.h"
#include "Logic/Data/Locations.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/ProjectLoader.h"

#include <QDataStream>
#include <QFile>
#include <QThread>
#include <QtTest>

using namespace Vrel::Glent;
using Logic::Project::Data;
using Logic::Project::Model;

namespace {

void put(QDataStream &out, const QVector<Engine::Vertex> &vertices)
{
    out << vertices.size();
    for (const Engine::Vertex &v : vertices)
        out << v.x << v.y << v.z << v.nx << v.ny << v.nz;
}

void put(QDataStream &out, const Engine::Surface &s)
{
    out << s.start << s.count << s.flat << s.depthWrite << s.fillColor << s.contourStart << s.contourCount;
    put(out, s.vertices);
    out << s.indices << s.subSurfaces.size();
    for (const QSharedPointer<Engine::SubSurface> &sub : s.subSurfaces) {
        put(out, sub->vertices);
        out << sub->indices << sub->triCount << sub->lineCount;
    }
}

// Everything the scene takes from a prepared model, as bytes to compare.
QByteArray fingerprint(const Engine::ModelGeometry &g)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << g.minX << g.minY << g.minZ << g.maxX << g.maxY << g.maxZ;
    put(out, g.vertices);
    out << g.indices << g.constructions.size();
    for (const Engine::Surface &s : g.constructions)
        put(out, s);
    for (auto it = g.navSurfaces.cbegin(); it != g.navSurfaces.cend(); ++it) {
        out << it.key();
        put(out, it.value());
    }
    for (auto it = g.controls.cbegin(); it != g.controls.cend(); ++it) {
        out << it.key() << it->labelPos << it->hasLabel << it->surfaces.keys();
        for (const Engine::Surface &s : it->surfaces)
            put(out, s);
    }
    return bytes;
}

QByteArray demoProject(int n)
{
    QFile f(QStringLiteral("://Embedded/Project%1").arg(n));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Logic::Project::ProjectArchive::extract(f.readAll()).bytes;
}

// One load as the application runs it: on a thread of its own, into a fresh Locations.
struct Load
{
    bool success = false;
    QString error;
    std::shared_ptr<Data> data;
    QSharedPointer<Logic::Data::Locations> locations;
};

Load runLoader(const QByteArray &bytes)
{
    Load result;
    Logic::ProjectLoader loader;
    loader.setJob(Logic::ProjectLoader::Job{bytes, {}, {}});
    loader.setLocations(QSharedPointer<Logic::Data::Locations>::create());
    QThread thread;
    loader.moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, &loader, &Logic::ProjectLoader::load);
    thread.start();
    if (!thread.wait(120000))
        return result;
    result.success = loader.success();
    result.error = loader.error();
    result.data = loader.data();
    result.locations = loader.locations();
    return result;
}

// A model of one lit quad whose construction covers `start`, `count` of its indices.
std::shared_ptr<Model> quadModel(qint32 id, qint32 start, qint32 count)
{
    auto m = WrittenProject::floorModel(id, 0, 0, 2, 2, 0.5);
    m->constructions.front()->start = start;
    m->constructions.front()->count = count;
    return m;
}

} // namespace

class TestProjectLoader : public QObject
{
    Q_OBJECT

private slots:
    // Every demo building, loaded by the loader thread (workers on every core) and prepared one model
    // at a time here, and with more workers than models: the same geometry, model by model.
    void parallelEqualsSerial_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 5; ++n)
            QTest::newRow(qPrintable(QStringLiteral("Project%1").arg(n))) << n;
    }
    void parallelEqualsSerial()
    {
        QFETCH(int, number);
        const QByteArray bytes = demoProject(number);
        QVERIFY(!bytes.isEmpty());
        const Load load = runLoader(bytes);
        QVERIFY2(load.success, qPrintable(load.error));
        QVERIFY(load.data && load.locations);
        QVERIFY(load.data->models.size() > 1);

        const std::vector<QSharedPointer<Engine::ModelGeometry>> crowded =
            Engine::prepareModelGeometries(load.data->models, int(load.data->models.size()) + 3);
        QCOMPARE(crowded.size(), load.data->models.size());
        // Prepared while reading, with three helpers and with none.
        for (int helpers : {3, 0}) {
            Data again;
            Logic::Project::Loader loader(bytes);
            const auto streamed = Engine::loadWithGeometry(loader, again, helpers);
            QCOMPARE(streamed.size(), again.models.size());
            QCOMPARE(again.models.size(), load.data->models.size());
            for (size_t i = 0; i < streamed.size(); ++i) {
                QVERIFY(streamed[i]);
                QVERIFY(fingerprint(*streamed[i]) == fingerprint(Engine::ModelGeometry(*again.models[i])));
            }
        }
        for (size_t i = 0; i < load.data->models.size(); ++i) {
            const Model &record = *load.data->models[i];
            const QByteArray serial = fingerprint(Engine::ModelGeometry(record));
            const QSharedPointer<Engine::ModelGeometry> loaded = load.locations->geometry(record.id);
            QVERIFY2(loaded, qPrintable(QString::number(record.id)));
            QVERIFY2(fingerprint(*loaded) == serial, qPrintable(QString::number(record.id)));
            QVERIFY(crowded[i]);
            QVERIFY2(fingerprint(*crowded[i]) == serial, qPrintable(QString::number(record.id)));
        }
    }

    // Bad models among good ones: whatever the number of workers, the error is the one of the first
    // bad model in the list, and a null record gives a null geometry.
    void firstBadModelNamesTheError_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("many") << 16;
    }
    void firstBadModelNamesTheError()
    {
        QFETCH(int, threads);
        std::vector<std::shared_ptr<Model>> models;
        for (qint32 id = 1; id <= 40; ++id)
            models.push_back(quadModel(id, 0, 6));
        models[5] = nullptr;
        models[30]->indices[2] = 99; // a vertex index out of the mesh, later in the list
        models[12] = quadModel(13, 3, 6); // a range past the indices, first in the list
        try {
            Engine::prepareModelGeometries(models, threads);
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Surface range out of the model's indices"));
        }
        // The same models written and read back, prepared while they are read.
        {
            Data d;
            d.formatNumber = 7;
            d.formatVersion = QStringLiteral("3.0");
            d.pin = QStringLiteral("1234");
            for (const auto &m : models)
                if (m)
                    d.models.push_back(m);
            const QByteArray bytes = Logic::Project::ProjectWriter::write(d, 7);
            Data back;
            Logic::Project::Loader loader(bytes);
            try {
                Engine::loadWithGeometry(loader, back, threads - 1);
                QFAIL("no error");
            } catch (const std::runtime_error &e) {
                QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Surface range out of the model's indices"));
            }
        }
        models[12] = quadModel(13, 0, 6);
        try {
            Engine::prepareModelGeometries(models, threads);
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Vertex index out of the model's vertices"));
        }
        models[30] = quadModel(31, 0, 6);
        const auto good = Engine::prepareModelGeometries(models, threads);
        QCOMPARE(good.size(), models.size());
        QVERIFY(!good[5]);
        for (size_t i = 0; i < good.size(); ++i)
            QVERIFY(i == 5 || (good[i] && good[i]->constructions.size() == 1));
    }

    // A damaged project through the loader thread: the load fails with a clear error and leaves no
    // half-prepared geometry behind for the scene.
    void damagedProjectFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        Data d;
        d.formatNumber = 7;
        d.formatVersion = QStringLiteral("3.0");
        d.projectId = 7;
        d.pin = QStringLiteral("1234");
        d.rootLocationId = 1;
        for (qint32 id = 1; id <= 12; ++id)
            d.models.push_back(quadModel(id, 0, 6));
        d.models[7] = quadModel(8, 0, 12);
        QTest::newRow("piece past the mesh")
            << Logic::Project::ProjectWriter::write(d, 7) << QStringLiteral("Surface range out of the model's indices");
        const QByteArray whole = demoProject(5);
        QTest::newRow("cut short") << whole.left(whole.size() / 2) << QString();
    }
    void damagedProjectFails()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const Load load = runLoader(bytes);
        QVERIFY(!load.success);
        QVERIFY(!load.error.isEmpty());
        if (!error.isEmpty())
            QCOMPARE(load.error, error);
        QVERIFY(load.locations);
        QVERIFY(load.locations->geometries().isEmpty());
    }
};

QTEST_MAIN(TestProjectLoader)
#include "tst_projectloader.moc"
