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
    // and only an explicit clear removes it. Changes are stored by saveSettings().
    void passwordSetFlagFollowsStore()
    {
        CoreOptions options;
        QmlGlobal global(nullptr);
        QSignalSpy changed(&global, &QmlGlobal::projectServerPasswordSetChanged);
        auto flag = [&global] { return global.property("projectServerPasswordSet").toBool(); };
        QVERIFY(!flag());

        global.setProjectServer("10.0.0.9", 55555, "first");
        QVERIFY(!flag()); // not stored yet
        global.saveSettings();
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
};

QTEST_GUILESS_MAIN(TestQmlGlobal)
#include "tst_qmlglobal.moc"
