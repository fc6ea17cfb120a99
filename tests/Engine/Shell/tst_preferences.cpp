// The preferences bar in the real main screen: its tabs, the numeric entry bars of the project pages
// (address, port, cloud identifier) driven key by key, right-to-left languages, and every choice
// stored in the settings file as it is made.
#include "AppTestMain.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/Intercom/PanelObject.h"
#include "Logic/Logic.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"

#include <QPointer>
#include <QQuickItem>
#include <QSettings>
#include <QtTest>

#include "SampleProject.h"
#include "TestEnv.h"

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::GlentApp;

namespace {

// The settings as a fresh start would read them from the file.
QVariant stored(const QString &key)
{
    // Opens the settings file directly instead of asking the application, so a value counts only
    // once it is on disk under the config location.
    QSettings file(QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"),
                   QSettings::IniFormat);
    return file.value(key);
}

// Key names of a sequence: digits, "." and the words left, right, del, clear.
void press(QObject *bar, const QString &keys)
{
    // Keys are separated by spaces; each word maps to one invokable method of the bar, and
    // anything not a command word is pushed as a digit.
    for (const QString &k : keys.split(' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        if (k == "left")
            ok = QMetaObject::invokeMethod(bar, "moveLeft");
        else if (k == "right")
            ok = QMetaObject::invokeMethod(bar, "moveRight");
        else if (k == "del")
            ok = QMetaObject::invokeMethod(bar, "delChar");
        else if (k == "clear")
            ok = QMetaObject::invokeMethod(bar, "clear");
        else if (k == ".")
            ok = QMetaObject::invokeMethod(bar, "dot");
        else
            ok = QMetaObject::invokeMethod(bar, "pushDigit", Q_ARG(QString, k));
        // Fails with the key name when the bar has no method by that name.
        QVERIFY2(ok, qPrintable(k));
    }
}

// QML functions take and return var, so the argument and result go as QVariant; an invalid arg
// calls the function with no argument.
QVariant call(QObject *object, const char *function, const QVariant &arg = QVariant())
{
    QVariant result;
    if (arg.isValid())
        QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg));
    else
        QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result));
    return result;
}

// Walks the visual child items depth first, adding every match at any depth, not only the first.
void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &out)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            out << child;
        collect(child, name, out);
    }
}

// Returns an empty list when nothing under root has that name.
QList<QQuickItem *> itemsUnder(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    collect(root, name, out);
    return out;
}

} // namespace

// Runs inside the full application and its real main window, so every test works on the one view
// and the project it loaded.
class TestPreferences : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    // The Global object the QML screens see, owned by the view.
    QmlGlobal *global() { return view()->global(); }

    // An item of the page the preferences bar shows now (pages left behind linger until deleted).
    static QQuickItem *onPage(QQuickItem *bar, const char *name)
    {
        // The page loader; its item property is the page it holds now, null while loading.
        auto *loader = bar->findChild<QQuickItem *>(QStringLiteral("preferencesPage"));
        auto *page = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        return page ? page->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    }

    // Returns null when the view cannot create a bar of that name, and only then skips open.
    ExpandBar *openBar(const QString &name)
    {
        ExpandBar *bar = view()->createExpandBar(name);
        if (bar)
            bar->open();
        return bar;
    }

private slots:
    // Waits up to 30 s for the project to load, as the bars read their data from it.
    void initTestCase()
    {
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
    }

    // Language and skin are shared by the whole app, so each test starts again from English and
    // the default skin.
    void cleanup()
    {
        global()->setLanguage("en");
        global()->setSkin(QStringLiteral("qrc:/Skins/DefaultData.qml"));
    }

    // A row sets the host, presses keys, then gives the address, the field index (cur) and the
    // cursor position (pos) expected.
    void ipKeys_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("cursor");
        // Dots move to the next field, so "1 . 7" writes 1 into field 2 and 7 into field 3,
        // leaving the cursor after the 7 at position 1.
        QTest::newRow("typed from clear") << "192.168.1.100" << "clear 1 9 2 . 1 6 8 . 1 . 7" << "192.168.1.7" << 3 << 1;
        // 2 and 5 give 25; a 6 would make 256, over 255, so it is dropped and the cursor stays at
        // 2.
        QTest::newRow("digit past 255 refused") << "0.0.0.0" << "clear 2 5 6" << "25.0.0.0" << 0 << 2;
        QTest::newRow("fourth digit refused") << "0.0.0.0" << "clear 1 0 0 0" << "100.0.0.0" << 0 << 3;
        // Field 3 already holds three digits, so the 4 changes nothing.
        QTest::newRow("opens at position 2 of the last field") << "10.0.0.123" << "4" << "10.0.0.123" << 3 << 2;
        QTest::newRow("delete empties to 0, then steps back") << "10.0.0.5" << "right del del" << "10.0.0.0" << 2 << 1;
        QTest::newRow("delete inside a field") << "10.0.0.123" << "del" << "10.0.0.13" << 3 << 1;
        QTest::newRow("left at field start steps back") << "10.20.30.40" << "left left left 7" << "10.20.30.40" << 2 << 2;
        QTest::newRow("right at field end steps on") << "1.2.3.4" << "clear right right 5" << "0.5.0.0" << 1 << 1;
        QTest::newRow("host name falls back") << "panel.local" << "" << "0.0.0.0" << 3 << 1;
        QTest::newRow("field out of range falls back") << "999.1.1.1" << "" << "0.0.0.0" << 3 << 1;
    }
    void ipKeys()
    {
        QFETCH(QString, host);
        QFETCH(QString, keys);
        QFETCH(QString, ip);
        QFETCH(int, field);
        QFETCH(int, cursor);
        QPointer<ExpandBar> bar = openBar("IpKeyboard");
        QVERIFY(bar);
        call(bar, "setHost", host);
        press(bar, keys);
        QCOMPARE(call(bar, "ip").toString(), ip);
        QCOMPARE(bar->property("cur").toInt(), field);
        QCOMPARE(bar->property("pos").toInt(), cursor);
        // OK is enabled for any address except 0.0.0.0.
        QCOMPARE(bar->property("okEnabled").toBool(), ip != "0.0.0.0");
        bar->close();
        // The QPointer turns null once the closed bar is deleted; up to 20 s is allowed.
        QTRY_VERIFY_WITH_TIMEOUT(!bar, 20000); // released once closed
    }

    // A row sets the starting port, presses keys, then gives the text expected and whether OK is
    // enabled.
    void portKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("ok");
        QTest::newRow("typed") << 55555 << "clear 8 0 8 0" << "8080" << true;
        QTest::newRow("65535 accepted") << 0 << "6 5 5 3 5" << "65535" << true;
        // 65536 is over 65535, so the last 6 is dropped and 6553 remains, a valid port.
        QTest::newRow("65536 refused") << 0 << "6 5 5 3 6" << "6553" << true;
        QTest::newRow("sixth digit refused") << 0 << "1 2 3 4 5 6" << "12345" << true;
        QTest::newRow("zero is not a port") << 0 << "0" << "0" << false;
        QTest::newRow("deleted to zero") << 12 << "del del" << "0" << false;
        // From 105 two lefts put the cursor after the 1; del removes the digit before the cursor,
        // giving 05, shown as 5.
        QTest::newRow("leading zero dropped") << 105 << "left left del" << "5" << true;
        // One left puts the cursor between 1 and 5, where the 2 is inserted.
        QTest::newRow("insert in the middle") << 15 << "left 2" << "125" << true;
    }
    void portKeys()
    {
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(QString, port);
        QFETCH(bool, ok);
        QPointer<ExpandBar> bar = openBar("PortKeyboard");
        QVERIFY(bar);
        call(bar, "setPort", start);
        press(bar, keys);
        QCOMPARE(bar->property("data").toString(), port);
        QCOMPARE(bar->property("okEnabled").toBool(), ok);
        // Whatever was typed, the cursor never ends before position 1.
        QVERIFY(bar->property("pos").toInt() >= 1);
        // OK does nothing while the port is not valid.
        QSignalSpy done(bar, SIGNAL(done()));
        // Exactly one OK key is expected, so the click below cannot hit a wrong item.
        QList<QQuickItem *> okKey = itemsUnder(bar, "key_ok");
        QCOMPARE(okKey.size(), 1);
        // Emits the key's clicked signal directly instead of a mouse press, so layout and
        // animation play no part.
        QMetaObject::invokeMethod(okKey.first(), "clicked");
        QCOMPARE(done.count(), ok ? 1 : 0);
        bar->close();
    }

    // A row sets the starting identifier, presses keys, then gives the dashed text expected and
    // the cursor position.
    void cloudKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursor");
        // 1234 fills the first group, the dash at index 4 is skipped, 5 goes to index 5 and the
        // cursor ends at 6.
        QTest::newRow("digits skip the dashes") << "" << "1 2 3 4 5" << "1234-5000-0000" << 6;
        QTest::newRow("stored digits re-edited intact") << "123456789012" << "" << "1234-5678-9012" << 0;
        QTest::newRow("shown form re-edited intact") << "1234-5678-9012" << "right right right right 9" << "1234-9678-9012" << 6;
        QTest::newRow("delete writes 0 and moves left") << "111111111111" << "right right right right right del del" << "1110-0111-1111" << 3;
        // Twelve digits fill all three groups and leave the cursor at 14, the end; the thirteenth
        // digit is dropped.
        QTest::newRow("full: further digits ignored") << "" << "1 1 1 1 2 2 2 2 3 3 3 3 4" << "1111-2222-3333" << 14;
        QTest::newRow("clear") << "123456789012" << "clear" << "0000-0000-0000" << 0;
        // Anything but twelve digits, with or without dashes, is read as all zeros.
        QTest::newRow("not twelve digits") << "12ab" << "" << "0000-0000-0000" << 0;
    }
    void cloudKeys()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, cursor);
        QPointer<ExpandBar> bar = openBar("VCloudKeyboard");
        QVERIFY(bar);
        call(bar, "setCloudId", start);
        press(bar, keys);
        QCOMPARE(call(bar, "tId").toString(), shown);
        // The bare digits must be the shown text without its dashes.
        QCOMPARE(call(bar, "digits").toString(), QString(shown).remove('-'));
        QCOMPARE(bar->property("pos").toInt(), cursor);
        bar->close();
    }

    // Each choice reaches the settings file when it is made, with the bar still open.
    void choicesStoredAtOnce()
    {
        QPointer<ExpandBar> bar = openBar("PreferencesBar");
        QVERIFY(bar);
        const QVariantList tabs = bar->property("tabs").toList();
        // Finds the first tab whose page URL contains the given name, or -1 when none does.
        auto tabIndex = [&tabs](const QString &page) {
            for (int i = 0; i < tabs.size(); ++i)
                if (tabs[i].toMap().value("page").toString().contains(page))
                    return i;
            return -1;
        };
        bar->setProperty("curTab", tabIndex("SkinSettings"));
        QQuickItem *skins = nullptr;
        // The page loads after curTab changes, so this waits until its list exists.
        QTRY_VERIFY_WITH_TIMEOUT((skins = onPage(bar, "skinList")), 20000);
        QMetaObject::invokeMethod(skins, "chosen", Q_ARG(int, 2));
        QCOMPARE(global()->skin(), QStringLiteral("qrc:/Skins/WhiteData.qml"));
        QCOMPARE(stored("Skin").toString(), QStringLiteral("qrc:/Skins/WhiteData.qml"));
        // The skin object the view exposes now carries the chosen skin's colours.
        QCOMPARE(view()->skin()->property("subgineryLightingColor").value<QColor>(), QColor("#FFAA00"));

        bar->setProperty("curTab", tabIndex("LanguageSettings"));
        QQuickItem *languages = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((languages = onPage(bar, "languageList")), 20000);
        QVERIFY(QMetaObject::invokeMethod(languages, "chosen", Q_ARG(int, 4)));
        QCOMPARE(global()->language(), QStringLiteral("ru"));
        QCOMPARE(stored("Language").toString(), QStringLiteral("ru"));
        QCOMPARE(view()->languagePack()->property("barPreferencesTitle").toString(), QStringLiteral("Настройки"));
        // The caption of the bar that is still open changes language at once.
        QCOMPARE(bar->property("caption").toString(), QStringLiteral("Настройки"));

        global()->setUseAA(!global()->useAA());
        QCOMPARE(stored("useAA").toBool(), global()->useAA());
        // The second toggle puts the flag back so later tests see it unchanged.
        global()->setUseAA(!global()->useAA());
        // Neither choice closed the bar.
        QVERIFY(bar->isVisible());
        bar->close();
    }

    // The door-panel tab lists the panels of the demo building after the "none" entry; a tap on a
    // panel makes it this panel's account and writes its index to the settings file with the bar
    // still open.
    void doorPanelTab()
    {
        using Vrel::Glent::Logic::Engineries::PanelObject;
        // The demo project has exactly one door panel.
        const auto &panels = PanelObject::PanelPoll();
        QCOMPARE(panels.size(), size_t(1));
        // No panel is current before the tap, so choosing panel 0 must emit one change.
        PanelObject::setCurrentPanelIndex(-1);
        QPointer<ExpandBar> bar = openBar("PreferencesBar");
        QVERIFY(bar);
        const QVariantList tabs = bar->property("tabs").toList();
        int sipTab = -1;
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs[i].toMap().value("page").toString().endsWith("SipSettings.qml"))
                sipTab = i;
        // The door-panel tab is expected to be the last one.
        QCOMPARE(sipTab, tabs.size() - 1);
        QCOMPARE(tabs[sipTab].toMap().value("title").toString(), QStringLiteral("Door panel"));
        bar->setProperty("curTab", sipTab);
        QQuickItem *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = onPage(bar, "panelList")), 20000);
        QVERIFY(list->isVisible());
        QVERIFY(!onPage(bar, "noPanelsText")->isVisible());
        QList<QQuickItem *> rows;
        // Rows are created after the page appears; the list must hold "None" plus the one panel.
        QTRY_COMPARE_WITH_TIMEOUT((rows = itemsUnder(list, "settingsRowText")).size(), 2, 20000);
        QCOMPARE(rows[0]->property("text").toString(), QStringLiteral("None"));
        QCOMPARE(rows[1]->property("text").toString(), QStringLiteral("Hall panel(sip:hall-panel@192.168.1.20)"));

        // A real tap on the panel's row.
        QTRY_COMPARE_WITH_TIMEOUT(bar->property("wsWidth").toReal() > 0, true, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(rows[1]->width() > 0 && rows[1]->isVisible(), 20000);
        QSignalSpy index(Vrel::Glent::System::GetCoreOptions(), &Vrel::Glent::System::CoreOptions::panelIndexChanged);
        // Once the bar has come to rest.
        auto centre = [&]() { return rows[1]->mapToScene(QPointF(rows[1]->width() / 2, rows[1]->height() / 2)).toPoint(); };
        QPoint at;
        // Reads the row centre, waits two frames and retries until the centre has not moved, so
        // the click lands after any motion has ended.
        QTRY_VERIFY_WITH_TIMEOUT((at = centre(), GlentTest::waitForFrames(view()->window(), 2) && centre() == at), 20000);
        // The centre was mapped to scene coordinates, which are the window's, so it can be clicked
        // there directly.
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE_WITH_TIMEOUT(index.count(), 1, 20000);
        QCOMPARE(PanelObject::CurrentPanel(), panels[0]);
        QCOMPARE(stored("PanelIndex").toInt(), 0);
        QVERIFY(bar->isVisible());

        // The "none" entry follows the language; the choice stays.
        global()->setLanguage("ru");
        // Looks the page up again each time, as a language change may rebuild the list and its
        // rows.
        auto firstRow = [&]() {
            QQuickItem *page = onPage(bar, "panelList");
            QQuickItem *row = page ? itemsUnder(page, "settingsRowText").value(0) : nullptr;
            return row ? row->property("text").toString() : QString();
        };
        // The first row's text follows the language.
        QTRY_COMPARE_WITH_TIMEOUT(firstRow(), QStringLiteral("Нет"), 20000);
        // Rebuilding the list did not change the stored choice.
        QCOMPARE(stored("PanelIndex").toInt(), 0);
        bar->close();
        PanelObject::setCurrentPanelIndex(-2);
    }

    // Only the built-in skins are taken; a refused one leaves the current skin and the file alone.
    void onlyBuiltInSkins()
    {
        global()->setSkin(QStringLiteral("qrc:/Skins/LightData.qml"));
        QCOMPARE(stored("Skin").toString(), QStringLiteral("qrc:/Skins/LightData.qml"));
        // Kept to prove below that a refused skin leaves the very same skin object in place.
        QObject *light = view()->skin();
        for (const QString &url : {QStringLiteral("file:///tmp/skin.qml"), QStringLiteral("qrc:/Skins/Missing.qml"),
                                   QStringLiteral("http://example.invalid/skin.qml"), QString()}) {
            // A local file, a missing resource, a web URL and an empty string are each refused.
            global()->setSkin(url);
            QCOMPARE(global()->skin(), QStringLiteral("qrc:/Skins/LightData.qml"));
            QCOMPARE(stored("Skin").toString(), QStringLiteral("qrc:/Skins/LightData.qml"));
            QCOMPARE(view()->skin(), light);
        }
    }

    // Arabic and Persian lay tabs and lists out from the right and align their texts right; the key
    // pad, the address fields and the numbers on the pages stay left to right.
    void rightToLeft_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ar") << "ar" << true;
        QTest::newRow("fa") << "fa" << true;
        QTest::newRow("en") << "en" << false;
        QTest::newRow("zh") << "zh" << false;
    }
    void rightToLeft()
    {
        QFETCH(QString, language);
        QFETCH(bool, rtl);
        global()->setLanguage(language);
        QPointer<ExpandBar> bar = openBar("PreferencesBar");
        QVERIFY(bar);
        // Tab 0 is expected to hold the language list.
        bar->setProperty("curTab", 0);
        QTRY_VERIFY_WITH_TIMEOUT(onPage(bar, "languageList"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(bar->property("wsWidth").toReal() > 0, true, 20000);
        QQuickItem *list = onPage(bar, "languageList");
        QList<QQuickItem *> rows = itemsUnder(list, "settingsRowText");
        // The first read may find no rows yet, so this retries until some exist.
        QTRY_VERIFY_WITH_TIMEOUT(!(rows = itemsUnder(list, "settingsRowText")).isEmpty(), 20000);
        // The rows of a list start at the side the language reads from.
        for (QQuickItem *text : rows)
            QCOMPARE(text->property("effectiveHorizontalAlignment").toInt(),
                     int(rtl ? Qt::AlignRight : Qt::AlignLeft));
        // A text of the language itself reads from its own side.
        QList<QQuickItem *> caption = itemsUnder(bar, "captionText");
        QCOMPARE(caption.size(), 1);
        QCOMPARE(caption.first()->property("effectiveHorizontalAlignment").toInt(),
                 int(rtl ? Qt::AlignRight : Qt::AlignLeft));
        QList<QQuickItem *> tabs = itemsUnder(bar, "preferencesTab");
        QVERIFY(tabs.size() >= 4);
        const qreal first = tabs.first()->mapToScene(QPointF()).x();
        const qreal last = tabs.last()->mapToScene(QPointF()).x();
        // Scene x of the first tab exceeds the last one's only when the tabs run from the right.
        QCOMPARE(first > last, rtl);
        bar->close();

        QPointer<ExpandBar> ipBar = openBar("IpKeyboard");
        QVERIFY(ipBar);
        QList<QQuickItem *> one = itemsUnder(ipBar, "key_1");
        QList<QQuickItem *> three = itemsUnder(ipBar, "key_3");
        QCOMPARE(one.size(), 1);
        // On the key pad 1 stays left of 3 in every language.
        QVERIFY(one.first()->mapToScene(QPointF()).x() < three.first()->mapToScene(QPointF()).x());
        const qreal f0 = itemsUnder(ipBar, "ipField0").first()->mapToScene(QPointF()).x();
        const qreal f3 = itemsUnder(ipBar, "ipField3").first()->mapToScene(QPointF()).x();
        // Address field 0 stays left of field 3 in every language.
        QVERIFY(f0 < f3);
        // The digits are centred in their fields, never pushed to the right.
        for (QQuickItem *t : itemsUnder(ipBar, "fieldText"))
            QCOMPARE(t->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignHCenter));
        ipBar->close();
    }

    // A project without door panels: the tab says so instead of offering only "none". Runs last, as
    // it replaces the demo building.
    void doorPanelTabWithoutPanels()
    {
        namespace P = Vrel::Glent::Logic::Project;
        // The demo project is built in memory, and its door panels are removed before it is
        // written.
        P::Data data = SampleProject::make();
        auto &e = data.engineries;
        // Erase-remove drops every enginery whose type is "Panel".
        e.erase(std::remove_if(e.begin(), e.end(), [](const auto &r) { return r->type == QLatin1String("Panel"); }),
                e.end());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no-panels.vrp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(P::ProjectWriter::write(data, 7));
        file.close();
        // The application's coordinator is expected to be the Logic object that reports project
        // loads.
        auto *logic = qobject_cast<Vrel::Glent::Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator());
        QVERIFY(logic);
        QSignalSpy loads(logic, &Vrel::Glent::Logic::Logic::loadFinished);
        // Setting a new project file makes the application load it; the spy counts the load that
        // follows.
        global()->setProjectFile(path);
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 30000);
        // The first argument of loadFinished must be true, so the project loaded without error.
        QVERIFY(loads.first().first().toBool());
        // The panel list empties only after the new project replaces the demo one.
        QTRY_VERIFY_WITH_TIMEOUT(Vrel::Glent::Logic::Engineries::PanelObject::PanelPoll().empty(), 20000);

        QPointer<ExpandBar> bar = openBar("PreferencesBar");
        QVERIFY(bar);
        // The last tab, shown above to be the door-panel tab.
        bar->setProperty("curTab", bar->property("tabs").toList().size() - 1);
        QQuickItem *text = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((text = onPage(bar, "noPanelsText")), 20000);
        QVERIFY(text->isVisible());
        QCOMPARE(text->property("text").toString(), QStringLiteral("This project has no door panels"));
        // The list gives way to the text instead of showing only "None".
        QVERIFY(!onPage(bar, "panelList")->isVisible());
        bar->close();
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestPreferences)
#include "tst_preferences.moc"
