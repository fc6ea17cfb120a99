// Compiles every QML file compiled into the application and fails on any error or warning, so a
// broken screen is caught here and not on a panel.
#include "System/GlentApp.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {
// Filled by collect during a test row and cleared at the start of each compiles row.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

// Records every message except debug and info, then forwards it to the previous handler so that it
// is still printed.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_messages << msg;
    g_previous(type, context, msg);
}
} // namespace

class TestQmlFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Vrel::Glent::System::GlentApp::registerTypes();
        QStandardPaths::setTestModeEnabled(true);
        // Keeps the old handler for forwarding and for restoring in cleanupTestCase.
        g_previous = qInstallMessageHandler(collect);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    // The native types of module "Glent" are usable from QML: creatable ones and enums of interfaces.
    void registeredTypes()
    {
        Vrel::Glent::System::CoreOptions options;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The qrc URL gives the in-memory component a base URL, as if it were a resource file.
        component.setData("import QtQuick 2.15\nimport Glent 1.0\n"
                          "Item {\n"
                          "  property int lighting: IEngineeringObject.LIGHTING\n"
                          "  property int visibleCursor: CoreOptions.CURSOR_VISIBLE\n"
                          "  property StatusControl status: StatusControl {}\n"
                          "  property VrelProject project: VrelProject {}\n"
                          "  property Location location: null\n"
                          "  property IEngineeringControl3D control: null\n"
                          "  ExpandBar { objectName: \"bar\" }\n"
                          "  AwayProcessor { id: away }\n"
                          "}\n",
                          QUrl("qrc:/registered-types-check.qml"));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(object);
        // The enum values the QML side must see.
        QCOMPARE(object->property("lighting").toInt(), 4);
        QCOMPARE(object->property("visibleCursor").toInt(), 2);
        QVERIFY(object->property("status").value<QObject *>());
        QVERIFY(object->property("project").value<QObject *>());
        QVERIFY(object->findChild<QObject *>("bar"));

        QQmlComponent settings(&engine);
        settings.setData("import Glent 1.0\nCoreOptions {}\n", QUrl("qrc:/settings-check.qml"));
        // CoreOptions cannot be instantiated from QML; loading it must fail.
        QVERIFY(settings.isError()); // the application's settings object is the only one
        // These types must also be registered with the meta-type system under these names.
        QVERIFY(QMetaType::type("SPVrelProject") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("Aspect") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("StatusControlsList") != QMetaType::UnknownType);
    }

    void compiles_data()
    {
        QTest::addColumn<QString>("url");
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            // Skips the QML files Qt bundles in its own resources.
            if (path.startsWith(QLatin1String(":/qt-project.org")))
                continue;
            QTest::newRow(qPrintable(path)) << QStringLiteral("qrc") + path;
            ++count;
        }
        // A floor on the count, so an empty or missing resource set cannot pass without testing
        // anything.
        QVERIFY(count >= 8);
    }

    void compiles()
    {
        QFETCH(QString, url);
        g_messages.clear();
        QQmlEngine engine;
        QList<QQmlError> warnings;
        // Engine warnings arrive through this signal and not always through the message handler,
        // so both are gathered.
        connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings += w; });
        QQmlComponent component(&engine, QUrl(url));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QStringList warningTexts;
        for (const QQmlError &w : qAsConst(warnings))
            warningTexts << w.toString();
        // Any warning fails the row, even when the component is ready.
        QVERIFY2(warnings.isEmpty(), qPrintable(warningTexts.join('\n')));
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join('\n')));
    }
};

QTEST_MAIN(TestQmlFiles)
#include "tst_qmlfiles.moc"
