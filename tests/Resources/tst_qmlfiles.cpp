// Compiles every QML file compiled into the application and fails on any error or warning, so a
// broken screen is caught here and not on a panel.
#include "System/GlentApp.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

namespace {
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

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
        g_previous = qInstallMessageHandler(collect);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void compiles_data()
    {
        QTest::addColumn<QString>("url");
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(QLatin1String(":/qt-project.org")))
                continue;
            QTest::newRow(qPrintable(path)) << QStringLiteral("qrc") + path;
            ++count;
        }
        QVERIFY(count >= 8);
    }

    void compiles()
    {
        QFETCH(QString, url);
        g_messages.clear();
        QQmlEngine engine;
        QList<QQmlError> warnings;
        connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings += w; });
        QQmlComponent component(&engine, QUrl(url));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QStringList warningTexts;
        for (const QQmlError &w : qAsConst(warnings))
            warningTexts << w.toString();
        QVERIFY2(warnings.isEmpty(), qPrintable(warningTexts.join('\n')));
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join('\n')));
    }
};

QTEST_MAIN(TestQmlFiles)
#include "tst_qmlfiles.moc"
