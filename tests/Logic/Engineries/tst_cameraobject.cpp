// Cameras of the built-in demo buildings become camera objects with their stream address and codec;
// every address is one the video player opens, on the local test-picture source.
#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Intercom/CameraObject.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Camera.h"
#include "Logic/Project/Records/Data.h"
#include "Media/Video/StreamAddress.h"
#include "Synchronizer/VrexManager.h"

#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtTest>

namespace P = Vrel::Glent::Logic::Project;
using Vrel::Glent::Logic::Data::Engineries;
using Vrel::Glent::Logic::Engineries::CameraObject;
using Vrel::Glent::Media::StreamAddress;
using Vrel::Glent::Synchronizer::VrexManager;

class TestCameraObject : public QObject
{
    Q_OBJECT

private slots:
    // Test mode keeps any settings written during the run out of the user's locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // One row for each embedded demo building, 1 to 5.
    void demoCamerasPlayLocally_data()
    {
        QTest::addColumn<int>("demo");
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("demo %d", n) << n;
    }

    void demoCamerasPlayLocally()
    {
        QFETCH(int, demo);
        // Demo project n is read from the embedded resource Project<n>.
        QFile file(QStringLiteral("://Embedded/Project%1").arg(demo));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const P::ProjectArchive::Result archive = P::ProjectArchive::extract(file.readAll());
        // The archive must unpack before its bytes can be loaded.
        QCOMPARE(archive.status, P::ProjectArchive::Status::Extracted);
        P::Data data;
        P::Loader loader(archive.bytes);
        data.load(loader);

        // Two links with final argument true; the second, on protocol V2, is the companion passed
        // to Engineries.
        VrexManager controller(VrexManager::PROTOCOL_V3, nullptr, 2000, true);
        VrexManager companion(VrexManager::PROTOCOL_V2, nullptr, 2000, true);
        Engineries objects(data, controller, companion);

        int records = 0;
        for (const auto &record : data.engineries) {
            // Only camera records are checked; every other enginery is skipped.
            const auto *camera = dynamic_cast<const P::Camera *>(record.get());
            if (!camera)
                continue;
            ++records;
            // dynamicCast yields null if the id did not become a CameraObject, and QVERIFY2 then
            // names the camera.
            auto object = objects.get(camera->id).dynamicCast<CameraObject>();
            QVERIFY2(object, qPrintable(camera->name));
            QCOMPARE(object->getPath(), camera->streamUrl);
            QCOMPARE(object->getCodec(), camera->codec);
            QCOMPARE(object->property("path").toString(), camera->streamUrl);
            QVERIFY(object->isValid());
            QCOMPARE(object->engineryType(), int(CameraObject::Camera));
            QVERIFY2(StreamAddress::accepted(object->getPath()), qPrintable(object->getPath()));
            const QUrl url(object->getPath());
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
            QCOMPARE(url.port(), 8554);
        }
        // Guards against a demo passing with no camera checked at all.
        QVERIFY2(records > 0, "a demo building without cameras");
    }
};

QTEST_GUILESS_MAIN(TestCameraObject)
#include "tst_cameraobject.moc"
