// The door-panel choice list on its own: the entries built from the panels of a project (labels,
// order, ids, the "none" entry first), refilling, and the selection as the settings store and the
// settings file see it.
#include "Engine/Shell/StringIdListModel.h"
#include "Logic/Engineries/Intercom/PanelObject.h"
#include "Logic/Project/Records/Panel.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Vrel::Glent;
using Engine::StringIdListCell;
using Engine::StringIdListModel;
using Logic::Engineries::PanelObject;
using Synchronizer::VrexManager;
namespace P = Logic::Project;

namespace {

// "name|devId|sip address" -> a panel record.
P::Panel panelRecord(const QString &text)
{
    const QStringList f = text.split(QLatin1Char('|'));
    P::Panel r;
    r.id = f.value(1).toInt();
    r.type = QStringLiteral("Panel");
    r.name = f.value(0);
    if (!f.value(2).isEmpty()) {
        r.sip = std::make_shared<P::Panel::Sip>();
        r.sip->sipAddress = f.value(2);
    }
    return r;
}

// The cells as "id:label".
QStringList entries(const StringIdListModel &model)
{
    QStringList out;
    for (const StringIdListCell *cell : model.cells())
        out << QString::number(cell->id()) + QLatin1Char(':') + cell->label();
    return out;
}

} // namespace

class TestStringIdListModel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<System::CoreOptions> m_options;

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("glent.conf")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_options = std::make_unique<System::CoreOptions>(settingsPath());
    }

    // Panels in project order -> the entries in list order. Panel ids are indices into the panel
    // list, not device ids.
    void fill_data()
    {
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QStringList>("expected");
        const QString none = QStringLiteral("-1:barPreferencesTabSipItemNone");
        QTest::newRow("no panels") << QStringList{} << QStringList{none};
        QTest::newRow("name and address, no space between")
            << QStringList{QStringLiteral("Hall panel|7|sip:hall@10.0.0.2")}
            << QStringList{none, QStringLiteral("0:Hall panel(sip:hall@10.0.0.2)")};
        QTest::newRow("no name: device id")
            << QStringList{QStringLiteral("|42|"), QStringLiteral("|9|sip:x@h")}
            << QStringList{none, QStringLiteral("0:ID:42"), QStringLiteral("1:ID:9(sip:x@h)")};
        QTest::newRow("sorted by label, ordinal")
            << QStringList{QStringLiteral("kitchen|1|"), QStringLiteral("Office|2|"), QStringLiteral("Attic|3|"),
                           QStringLiteral("Зал|4|"), QStringLiteral("Office 2|5|")}
            << QStringList{none, QStringLiteral("2:Attic"), QStringLiteral("1:Office"), QStringLiteral("4:Office 2"),
                           QStringLiteral("0:kitchen"), QStringLiteral("3:Зал")};
        QTest::newRow("same name, told apart by address")
            << QStringList{QStringLiteral("Door|1|sip:b@h"), QStringLiteral("Door|2|sip:a@h")}
            << QStringList{none, QStringLiteral("1:Door(sip:a@h)"), QStringLiteral("0:Door(sip:b@h)")};
    }
    void fill()
    {
        QFETCH(QStringList, panels);
        QFETCH(QStringList, expected);
        VrexManager link(VrexManager::PROTOCOL_V2, nullptr, 10000, true);
        std::vector<std::unique_ptr<PanelObject>> objects;
        for (const QString &p : panels)
            objects.push_back(std::make_unique<PanelObject>(panelRecord(p), link));
        StringIdListModel model;
        QSignalSpy changed(&model, &StringIdListModel::listChanged);
        QVERIFY(model.cells().isEmpty());
        model.fill();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(entries(model), expected);
        // A second fill replaces the entries rather than adding to them.
        model.fill();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(entries(model), expected);
    }

    // A project reload changes the panels: the next fill shows the new ones only.
    void refillAfterPanelsChange()
    {
        VrexManager link(VrexManager::PROTOCOL_V2, nullptr, 10000, true);
        StringIdListModel model;
        {
            PanelObject a(panelRecord(QStringLiteral("Old|1|")), link);
            model.fill();
            QCOMPARE(model.cells().size(), 2);
        }
        PanelObject b(panelRecord(QStringLiteral("New|2|")), link);
        model.fill();
        QCOMPARE(entries(model), (QStringList{QStringLiteral("-1:barPreferencesTabSipItemNone"), QStringLiteral("0:New")}));
    }

    // The selection is the settings' panel index: a change is signalled once, with the new index, and
    // is in the settings file at once; setting the same index again does nothing.
    void selection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("notified");
        QTest::newRow("first panel") << -2 << 0 << 1;
        QTest::newRow("another panel") << 0 << 3 << 1;
        QTest::newRow("none") << 2 << -1 << 1;
        QTest::newRow("unchanged") << 1 << 1 << 0;
    }
    void selection()
    {
        QFETCH(int, start);
        QFETCH(int, chosen);
        QFETCH(int, notified);
        m_options->setPanelIndex(start);
        m_options->sync();
        StringIdListModel model;
        QCOMPARE(model.selectedId(), start);
        QSignalSpy selected(&model, &StringIdListModel::selectedIdChanged);
        QSignalSpy index(m_options.get(), &System::CoreOptions::panelIndexChanged);
        model.setSelectedId(chosen);
        QCOMPARE(selected.count(), notified);
        QCOMPARE(index.count(), notified);
        if (notified)
            QCOMPARE(selected.first().first().toInt(), chosen);
        QCOMPARE(model.selectedId(), chosen);
        QCOMPARE(m_options->PanelIndex(), chosen);
        // On disk, not only in the settings object's cache (which every settings object of this
        // process shares).
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray line = "PanelIndex=" + QByteArray::number(chosen) + "\n";
        QVERIFY2(file.readAll().contains(line), line.constData());
    }

    // A change made elsewhere (the coordinator, another screen) reaches the list's selection.
    void followsTheSettings()
    {
        m_options->setPanelIndex(0);
        StringIdListModel model;
        QSignalSpy selected(&model, &StringIdListModel::selectedIdChanged);
        m_options->setPanelIndex(5);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().first().toInt(), 5);
        QCOMPARE(model.selectedId(), 5);
    }
};

QTEST_MAIN(TestStringIdListModel)
#include "tst_stringidlistmodel.moc"
