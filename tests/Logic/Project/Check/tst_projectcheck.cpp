/*
 * Runs ProjectCheck::problems over SampleProject::make(). The unchanged sample must give an empty
 * list, and each data row breaks one thing in a fresh copy and expects exactly one message, word
 * for word. The changes are lambdas carried in the test table, and they pick their targets by
 * index into the sample's vectors.
 */
#include "Logic/Project/Check/ProjectCheck.h"
#include "SampleProject.h"

#include <QtTest>

#include <functional>

using namespace Vrel::Glent::Logic::Project;

// Registers the change type with the meta-type system, which QTest needs to store it in a data
// column.
Q_DECLARE_METATYPE(std::function<void(Data &)>)

class TestProjectCheck : public QObject
{
    Q_OBJECT

private slots:
    void sampleIsClean() { QCOMPARE(ProjectCheck::problems(SampleProject::make()), QStringList()); }

    void problems_data()
    {
        using Change = std::function<void(Data &)>;
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("root") << Change([](Data &p) { p.rootLocationId = 5; })
                              << "header: root location 5 is no location";
        QTest::newRow("duplicate enginery")
            << Change([](Data &p) { p.engineries.push_back(p.engineries[0]); })
            << "engineering object 1001 is defined more than once";
        QTest::newRow("duplicate model") << Change([](Data &p) { p.models.push_back(p.models[0]); })
                                         << "model 10 is defined more than once";
        QTest::newRow("group location") << Change([](Data &p) { p.groups[1]->locationId = 9; })
                                        << "group 2 (\"Climate\"): location 9 is no location";
        // Location 2's path must end with its own id, and {1} ends with 1.
        QTest::newRow("path end") << Change([](Data &p) { p.locations[1]->path = {1}; })
                                  << "location 2 (\"Kitchen\"): its path does not end with itself";
        // A path of {3, 2} ends with itself but passes through 3, which is not a location.
        QTest::newRow("path step") << Change([](Data &p) {
            p.locations[1]->path = {3, 2};
        }) << "location 2 (\"Kitchen\"): path step 3 is no location";
        QTest::newRow("location equipment")
            << Change([](Data &p) { p.locations[0]->engineries.push_back(5); })
            << "location 1 (\"House\"): equipment 5 is no engineering object";
        QTest::newRow("placed model") << Change([](Data &p) { p.locations[1]->models[0]->modelId = 12; })
                                      << "location 2 (\"Kitchen\"), model 12: no such model";
        QTest::newRow("view model") << Change([](Data &p) {
            p.locations[1]->arrangements[0]->models[0]->modelId = 13;
        }) << "location 2 (\"Kitchen\"), view 1: model 13 is no model";
        // The dynamic_cast to a reference throws std::bad_cast if the element at that index has
        // another type, so these rows depend on the sample's object order.
        QTest::newRow("door phone camera")
            << Change([](Data &p) { dynamic_cast<DoorPhone &>(*p.engineries[9]).video->cameraId = 1001; })
            << "door phone 1010: camera 1001 is no camera";
        QTest::newRow("scenario icon")
            << Change([](Data &p) { dynamic_cast<Scenario &>(*p.engineries[6]).statusIcon = 14; })
            << "scenario 1007: status icon 14 is not 1 to 13";
        QTest::newRow("surface owner") << Change([](Data &p) { p.models[0]->surfaces[0]->controlId = 3; })
                                       << "model 10: surface \"S\" of 3, no engineering object";
        QTest::newRow("navigation target") << Change([](Data &p) { p.models[0]->navSurfaces[0]->target = 3; })
                                           << "model 10: navigation surface to 3, no location";
        // Model 10 has 12 indices; one more makes 13, which is not a multiple of 3.
        QTest::newRow("partial triangle") << Change([](Data &p) { p.models[0]->indices.push_back(0); })
                                          << "model 10: 13 indices are no whole number of triangles";
        // The reported range is start..start+count: -1+12=11 here, and 0+13=13 for the shared
        // surface below.
        QTest::newRow("negative start") << Change([](Data &p) { p.models[1]->constructions[0]->start = -1; })
                                        << "model 11: construction 1 covers indices -1..11 of 12";
        QTest::newRow("shared range") << Change([](Data &p) { p.models[1]->sharedSurfaces[0]->count = 13; })
                                      << "model 11: shared surface 1 covers indices 0..13 of 12";
    }
    void problems()
    {
        QFETCH(std::function<void(Data &)>, change);
        QFETCH(QString, problem);
        Data p = SampleProject::make();
        change(p);
        // The whole list is compared, so each change must raise that one problem and no other.
        QCOMPARE(ProjectCheck::problems(p), QStringList{problem});
    }
};

QTEST_GUILESS_MAIN(TestProjectCheck)
#include "tst_projectcheck.moc"
