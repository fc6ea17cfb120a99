// The one list of equipment families: a family registered from a test joins the registries once,
// its objects and groups are built from a project, and kinds of no family are still skipped.

#include "SampleProject.h"

#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/DigitalGenericObject.h"
#include "Logic/Engineries/GroupObject.h"
#include "Logic/EquipmentKinds.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QStandardPaths>
#include <QtTest>

namespace Glent = Vrel::Glent;
namespace P = Vrel::Glent::Logic::Project;
namespace Eng = Vrel::Glent::Logic::Engineries;
using Vrel::Glent::Logic::EquipmentFamily;
using Vrel::Glent::Logic::Data::Engineries;
using Vrel::Glent::Synchronizer::VrexManager;

namespace {

class TestSwitch : public Eng::DigitalGenericObject
{
public:
    TestSwitch(const P::EngineryData &r, VrexManager &link)
        : DigitalGenericObject(Eng::TypedEngineery::Fan, r, link)
    {
    }
    QSharedPointer<Glent::Logic::Controls::IEngineeringControl3D> getControl(ControlRecord) override
    {
        return QSharedPointer<Glent::Logic::Controls::IEngineeringControl3D>::create(this);
    }
};

class TestGroup : public Eng::GroupObject
{
public:
    using GroupObject::GroupObject;
    QSharedPointer<Glent::Logic::Bars::IBar> getBar() override { return {}; }
    bool isValid() const override { return true; }
};

int registrations = 0;

// The family as an equipment folder would write it: one function that fills the factory tables.
void registerTestFamily()
{
    ++registrations;
    Engineries::registerObject(QStringLiteral("SwitchingLight"),
                               [](const P::EngineryData &r, VrexManager &controller, VrexManager &) {
                                   return Engineries::ObjectPtr(new TestSwitch(r, controller));
                               });
    Engineries::registerGroup(
        QStringLiteral("Lighting"),
        [](const P::EngineryGroup &r, const Eng::GroupObject::Members &m, VrexManager &c) {
            return Engineries::GroupPtr(new TestGroup(Eng::TypedEngineery::Lighting, r, m, c));
        });
}

} // namespace

class TestEquipmentKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_options = new Glent::System::CoreOptions(this);
        m_options->setLoopback(true);
    }

    // Every family of the built-in list registers when the first registry is built, and only once.
    void builtInFamiliesRegisterOnce()
    {
        const auto &families = Glent::Logic::equipmentFamilies();
        QStringList names;
        for (const EquipmentFamily &f : families) {
            QVERIFY2(f.registerKinds, qPrintable(f.name));
            QVERIFY2(!names.contains(f.name), qPrintable(QStringLiteral("listed twice: ") + f.name));
            names << f.name;
        }
        Glent::Logic::registerEquipmentKinds();
        Glent::Logic::registerEquipmentKinds();
        QCOMPARE(Glent::Logic::registeredEquipmentFamilies(), names);
    }

    // A family added from outside the list makes the registry build its objects and groups; kinds
    // that no family registers are skipped with their debug line.
    void addedFamilyBuildsItsObjectsAndGroups()
    {
        Glent::Logic::addEquipmentFamily({QStringLiteral("TestFamily"), &registerTestFamily});
        Glent::Logic::addEquipmentFamily({QStringLiteral("TestFamily"), &registerTestFamily});
        QCOMPARE(registrations, 1);
        QVERIFY(Glent::Logic::registeredEquipmentFamilies().endsWith(QStringLiteral("TestFamily")));

        const P::Data data = SampleProject::make();
        VrexManager controller(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        VrexManager companion(VrexManager::PROTOCOL_V2, nullptr, 2000, true);
        Engineries registry(data, controller, companion);

        int switches = 0;
        for (const auto &record : data.engineries) {
            const Engineries::ObjectPtr object = registry.objects().count(record->id)
                                                     ? registry.objects().at(record->id)
                                                     : Engineries::ObjectPtr();
            if (record->type == QLatin1String("SwitchingLight")) {
                QVERIFY(object.dynamicCast<TestSwitch>());
                QCOMPARE(int(object->devId()), int(record->id));
                ++switches;
            }
        }
        QVERIFY(switches > 0);
        QVERIFY(!registry.groupObjects().isEmpty());
        for (const Engineries::GroupPtr &g : registry.groupObjects()) {
            if (g->engineryType() == Eng::TypedEngineery::Lighting) // the kind the test family makes
                QVERIFY(g.dynamicCast<TestGroup>());
        }
    }

    void cleanupTestCase()
    {
        Engineries::unregisterObject(QStringLiteral("SwitchingLight"));
        Engineries::unregisterGroup(QStringLiteral("Lighting"));
    }

private:
    Glent::System::CoreOptions *m_options = nullptr;
};

QTEST_GUILESS_MAIN(TestEquipmentKinds)
#include "tst_equipmentkinds.moc"
