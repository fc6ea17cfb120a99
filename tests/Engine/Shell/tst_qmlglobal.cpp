// The settings as the QML screens see them through "Global": the controller password can be
// written and cleared there but never read back.

#include "Engine/Shell/QmlGlobal.h"
#include "System/CoreOptions.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using Vrel::Glent::Engine::QmlGlobal;
using Vrel::Glent::System::CoreOptions;

class TestQmlGlobal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        QFile::remove(
            QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"));
    }

    // The screens see the settings through "Global" and "CoreOptions": no property and no method
    // they can call gives the stored controller password back. Every readable property is read and
    // every callable method without arguments that returns something is called.
    void passwordNotReadableFromQml()
    {
        const QString secret = QStringLiteral("s3cr3t-Pa55");
        CoreOptions options;
        options.setProjectServerPassword(secret);
        QmlGlobal global(nullptr);
        for (QObject *published : {static_cast<QObject *>(&global), static_cast<QObject *>(&options)}) {
            const QMetaObject *mo = published->metaObject();
            for (int i = 0; i < mo->propertyCount(); ++i) {
                const QMetaProperty p = mo->property(i);
                const QString where = QStringLiteral("%1::%2").arg(mo->className(), p.name());
                QVERIFY2(!QString::fromLatin1(p.name()).contains("password", Qt::CaseInsensitive) ||
                             p.userType() == QMetaType::Bool,
                         qPrintable(where));
                QVERIFY2(!p.read(published).toString().contains(secret), qPrintable(where));
            }
            for (int i = 0; i < mo->methodCount(); ++i) {
                const QMetaMethod m = mo->method(i);
                if (m.access() != QMetaMethod::Public || m.methodType() == QMetaMethod::Signal ||
                    m.methodType() == QMetaMethod::Constructor || m.returnType() == QMetaType::Void)
                    continue;
                const QString where = QStringLiteral("%1::%2").arg(mo->className(), m.methodSignature());
                QVERIFY2(!QString::fromLatin1(m.name()).contains("password", Qt::CaseInsensitive) ||
                             m.returnType() == QMetaType::Bool,
                         qPrintable(where));
                if (m.parameterCount() != 0)
                    continue;
                QVariant result(m.returnType(), nullptr);
                QVERIFY2(m.invoke(published, Qt::DirectConnection,
                                  QGenericReturnArgument(m.typeName(), result.data())),
                         qPrintable(where));
                QVERIFY2(!result.toString().contains(secret), qPrintable(where));
            }
        }
    }

    // The flag follows the stored password; an empty password from the screens keeps the stored one
    // and only an explicit clear removes it. Each change is stored as it is made.
    void passwordSetFlagFollowsStore()
    {
        CoreOptions options;
        QmlGlobal global(nullptr);
        QSignalSpy changed(&global, &QmlGlobal::projectServerPasswordSetChanged);
        auto flag = [&global] { return global.property("projectServerPasswordSet").toBool(); };
        QVERIFY(!flag());

        global.setProjectServer("10.0.0.9", 55555, "first");
        QCOMPARE(options.ProjectServerPassword(), QStringLiteral("first"));
        QVERIFY(flag());
        QCOMPARE(changed.count(), 1);

        global.setProjectServer("10.0.0.9", 55556, QString());
        global.saveSettings();
        QCOMPARE(options.ProjectServerPassword(), QStringLiteral("first"));
        QCOMPARE(options.ProjectServerPort(), 55556u);
        QVERIFY(flag());

        global.setProjectServer("10.0.0.9", 55556, "second");
        global.saveSettings();
        QCOMPARE(options.ProjectServerPassword(), QStringLiteral("second"));
        QCOMPARE(changed.count(), 1);

        // A clear survives the empty field of the load that follows it.
        global.clearProjectServerPassword();
        global.setProjectServer("10.0.0.9", 55556, QString());
        global.saveSettings();
        QCOMPARE(options.ProjectServerPassword(), QString());
        QVERIFY(!flag());
        QCOMPARE(changed.count(), 2);

        // A new settings object (the next start) reads the stored state.
        global.setProjectServer("10.0.0.9", 55556, "third");
        global.saveSettings();
        QCOMPARE(changed.count(), 3);
        {
            CoreOptions next;
            QmlGlobal nextGlobal(nullptr);
            QVERIFY(nextGlobal.property("projectServerPasswordSet").toBool());
            QCOMPARE(next.ProjectServerPassword(), QStringLiteral("third"));
        }
    }

    // A project file handed over as a URL (what the folder list gives) is decoded, so names with
    // spaces and non-Latin letters load; a plain path is kept as it is. Stored at once.
    void projectFileFromUrl_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("path");
        QTest::newRow("url with space and Cyrillic")
            << "file:///home/user/My%20Projects/%D0%B4%D0%BE%D0%BC.vrp" << QString::fromUtf8("/home/user/My Projects/дом.vrp");
        QTest::newRow("url with Arabic, Chinese") << QString::fromUtf8("file:///srv/مشروع 项目.vrp")
                                                  << QString::fromUtf8("/srv/مشروع 项目.vrp");
        QTest::newRow("plain path") << "/home/user/p.vrp" << "/home/user/p.vrp";
        QTest::newRow("plain path with percent") << "/home/user/100%25.vrp" << "/home/user/100%25.vrp";
        QTest::newRow("upper-case scheme") << "FILE:///home/user/p.vrp" << "/home/user/p.vrp";
    }
    void projectFileFromUrl()
    {
        QFETCH(QString, given);
        QFETCH(QString, path);
        CoreOptions options;
        QmlGlobal global(nullptr);
        QSignalSpy changed(&global, &QmlGlobal::projectSettingsChanged);
        global.setProjectFile(given);
        QCOMPARE(global.projectFile(), path);
        QCOMPARE(changed.count(), 1);
        CoreOptions next;
        QCOMPARE(next.ProjectFile(), path);
        QCOMPARE(next.ProjectType(), QStringLiteral("file"));
    }

    // Only the three built-in skins are taken, from the settings file or from the screens; anything
    // else leaves the skin (and the file) as it was.
    void onlyBuiltInSkins()
    {
        {
            CoreOptions options;
            options.setSkin("file:///tmp/other.qml");
            QmlGlobal global(nullptr);
            QCOMPARE(global.skin(), QStringLiteral("qrc:/Skins/DefaultData.qml"));
            global.setSkin("qrc:/Skins/WhiteData.qml");
            QCOMPARE(global.skin(), QStringLiteral("qrc:/Skins/WhiteData.qml"));
        }
        CoreOptions options;
        QCOMPARE(options.Skin(), QStringLiteral("qrc:/Skins/WhiteData.qml"));
        QmlGlobal global(nullptr);
        QSignalSpy changed(&global, &QmlGlobal::skinChanged);
        for (const char *url : {"file:///tmp/other.qml", "qrc:/Skins/../main.qml", "http://host/s.qml", ""}) {
            global.setSkin(url);
            QCOMPARE(global.skin(), QStringLiteral("qrc:/Skins/WhiteData.qml"));
        }
        QCOMPARE(changed.count(), 0);
        QCOMPARE(CoreOptions().Skin(), QStringLiteral("qrc:/Skins/WhiteData.qml"));
    }
};

QTEST_GUILESS_MAIN(TestQmlGlobal)
#include "tst_qmlglobal.moc"
