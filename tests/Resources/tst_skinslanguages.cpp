// The look and the wording as data: the three skins, the five language packs, the help pages, and
// every name the QML files use (pack keys, skin colours, UI sizes, icons, resource paths) exists.
#include "Engine/Shell/GlentImageProvider.h"
#include "Engine/Shell/SkinCatalogue.h"
#include "Engine/Shell/SvgRecolourer.h"
#include "System/GlentApp.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRawFont>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>
#include <memory>

#include "TestEnv.h"

using Vrel::Glent::Engine::SkinCatalogue;
using Vrel::Glent::Engine::SvgRecolourer;

namespace {

QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The keys a QML data file sets or declares, in file order.
QStringList declaredKeys(const QString &text)
{
    QStringList keys;
    static const QRegularExpression re(QStringLiteral("^\\s+(?:property \\w+ )?(\\w+):"),
                                       QRegularExpression::MultilineOption);
    auto it = re.globalMatch(text);
    while (it.hasNext())
        keys << it.next().captured(1);
    return keys;
}

const QStringList &packIds()
{
    static const QStringList ids = {"ar", "fa", "ru", "zh"};
    return ids;
}

} // namespace

class TestSkinsLanguages : public QObject
{
    Q_OBJECT

    QQmlEngine *m_engine = nullptr;

    std::unique_ptr<QObject> create(const QString &url)
    {
        QQmlComponent component(m_engine, QUrl(url));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << url << component.errorString();
        return object;
    }

private slots:
    void initTestCase()
    {
        Vrel::Glent::System::GlentApp::registerTypes();
        m_engine = new QQmlEngine(this);
    }

    // White and Light derive from the default skin and set every colour of it themselves, except
    // the three aliases and the image set name.
    void skinsOverrideEveryColour()
    {
        const QStringList base = declaredKeys(readResource(":/Skins/DefaultData.qml"));
        QVERIFY(base.size() >= 100);
        const QStringList inherited = {"cb", "cv", "ch", "imgColors"};
        for (const QString &url : SkinCatalogue::builtIn().mid(1)) {
            const QString text = readResource(QString(url).mid(3));
            QVERIFY2(text.contains("\nDefaultData {"), qPrintable(url));
            const QStringList own = declaredKeys(text);
            for (const QString &key : base) {
                if (inherited.contains(key))
                    QVERIFY2(!own.contains(key), qPrintable(url + " " + key));
                else
                    QVERIFY2(own.contains(key), qPrintable(url + " lacks " + key));
            }
            QVERIFY(create(url));
        }
    }

    // A picture drawn in the ten default group colours (some written in lower case) comes out in the
    // group colours of each skin; no colour is replaced twice although the skins are free to use one
    // another's colours.
    void iconPixelsInEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
        for (const QString &url : SkinCatalogue::builtIn())
            QTest::newRow(qPrintable(url)) << url;
    }
    void iconPixelsInEverySkin()
    {
        QFETCH(QString, skin);
        std::unique_ptr<QObject> object = create(skin);
        QVERIFY(object);
        SvgRecolourer recolourer;
        recolourer.updateKeys(object.get());
        QFile file(GlentTest::sourcePath("tests/Resources/fixtures/ten-colours.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QSvgRenderer renderer(recolourer.recolour(file.readAll()));
        QVERIFY(renderer.isValid());
        QImage image(100, 10, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QStringList keys = SvgRecolourer::keys();
        QCOMPARE(keys.size(), 10);
        for (int i = 0; i < keys.size(); ++i) {
            const QColor expected = object->property(qPrintable(keys[i])).value<QColor>();
            QCOMPARE(QColor(image.pixel(i * 10 + 5, 5)).name(), expected.name());
        }
        // The white skin draws lighting in its own amber.
        if (skin.endsWith("WhiteData.qml"))
            QCOMPARE(QColor(image.pixel(65, 5)).name(), QStringLiteral("#ffaa00"));
    }

    // Every pack derives from English, sets its locale and every English text itself, and none of its
    // texts is a bare key name.
    void packsTranslateEveryText_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("locale");
        QTest::newRow("ar") << "ar" << "ar_AR";
        QTest::newRow("fa") << "fa" << "fa_FA";
        QTest::newRow("ru") << "ru" << "ru_RU";
        QTest::newRow("zh") << "zh" << "zh_ZH";
    }
    void packsTranslateEveryText()
    {
        QFETCH(QString, id);
        QFETCH(QString, locale);
        const QString file = ":/Language/" + id.toUpper() + "Data.qml";
        const QString text = readResource(file);
        QVERIFY2(text.contains("\nENData {"), qPrintable(file));
        const QStringList own = declaredKeys(text);
        const QStringList english = declaredKeys(readResource(":/Language/ENData.qml"));
        QVERIFY(english.size() >= 97);
        for (const QString &key : english)
            QVERIFY2(own.contains(key), qPrintable(file + " lacks " + key));

        std::unique_ptr<QObject> pack = create("qrc" + file);
        std::unique_ptr<QObject> en = create("qrc:/Language/ENData.qml");
        QVERIFY(pack && en);
        QCOMPARE(pack->property("locale").toString(), locale);
        const QStringList urls =
            declaredKeys(readResource(":/Language/Base.qml")).filter(QRegularExpression("^barHelpTab\\w+Url$"));
        // Texts that may read the same in English and elsewhere: none so far.
        const QStringList sameAsEnglish;
        for (const QString &key : english) {
            const QString value = pack->property(qPrintable(key)).toString();
            QVERIFY2(!value.isEmpty() && value != key, qPrintable(id + " " + key));
            if (!urls.contains(key) && !sameAsEnglish.contains(key))
                QVERIFY2(value != en->property(qPrintable(key)).toString(), qPrintable(id + " " + key));
        }
        // Help: the pack's own pages (Persian reads the English ones), each one present.
        QCOMPARE(urls.size(), 11);
        const QString folder = id == "fa" ? "en" : id;
        for (const QString &key : urls) {
            const QString url = pack->property(qPrintable(key)).toString();
            QVERIFY2(url.startsWith(":/help/" + folder + "/"), qPrintable(key + " " + url));
            QVERIFY2(QFile::exists(url), qPrintable(url));
        }
    }

    // Every character of every pack, of the language names and of the help pages can be drawn by a
    // font installed here (no empty boxes for Chinese, Arabic or Persian).
    void everyCharacterHasAGlyph()
    {
        QString all;
        for (const QString &id : packIds() + QStringList{"en"})
            all += readResource(":/Language/" + id.toUpper() + "Data.qml");
        all += readResource(":/Preferences/LanguageSettings.qml");
        QDirIterator help(":/help", {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
        while (help.hasNext())
            all += readResource(help.next());

        QList<QRawFont> fonts;
        const QStringList families = QFontDatabase().families();
        for (const QString &family : families)
            fonts << QRawFont::fromFont(QFont(family));
        QSet<uint> missing;
        const QVector<uint> chars = all.toUcs4();
        QSet<uint> seen;
        for (uint c : chars) {
            if (c < 0x80 || seen.contains(c) || QChar::category(c) == QChar::Other_Format)
                continue;
            seen.insert(c);
            bool found = false;
            for (const QRawFont &font : qAsConst(fonts))
                if (font.supportsCharacter(c)) {
                    found = true;
                    break;
                }
            if (!found)
                missing.insert(c);
        }
        QStringList names;
        for (uint c : qAsConst(missing))
            names << QString::number(c, 16);
        QVERIFY2(missing.isEmpty(), qPrintable("no glyph for U+" + names.join(", U+") + " in " +
                                               families.join(", ")));
        QVERIFY(seen.size() > 300);
    }

    // Help pages use the rich-text subset only and name nothing outside the program.
    void helpPagesAreSelfContained()
    {
        QDirIterator it(":/help", {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
        int pages = 0;
        static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([a-zA-Z0-9]+)"));
        const QStringList allowed = {"html", "body", "h2", "h3", "p", "b", "i", "br", "ul", "li"};
        while (it.hasNext()) {
            const QString path = it.next();
            const QString text = readResource(path);
            ++pages;
            for (const char *outside : {"src=", "href=", "http", "url(", "@import", "<img", "<a "})
                QVERIFY2(!text.contains(QLatin1String(outside), Qt::CaseInsensitive), qPrintable(path));
            auto tags = tag.globalMatch(text);
            while (tags.hasNext()) {
                const QString name = tags.next().captured(1).toLower();
                QVERIFY2(allowed.contains(name), qPrintable(path + " <" + name + ">"));
            }
        }
        QCOMPARE(pages, 44); // 11 pages in English, Arabic, Russian and Chinese
    }

    // Every pack key, skin colour and UI size the QML files read, every icon and every resource path
    // they name exists. (A binding on a missing name only warns when it is evaluated; handlers and
    // delegates that never run would hide it.)
    void qmlNamesExist()
    {
        std::unique_ptr<QObject> base = create("qrc:/Language/Base.qml");
        std::unique_ptr<QObject> skin = create("qrc:/Skins/DefaultData.qml");
        QVERIFY(skin);
        m_engine->rootContext()->setContextProperty("Skin", skin.get());
        std::unique_ptr<QObject> sizes = create("qrc:/UiSettings.qml");
        QVERIFY(base && sizes);
        struct Kind
        {
            QRegularExpression re;
            QObject *object;
        };
        const QList<Kind> kinds = {
            {QRegularExpression(QStringLiteral("\\bLangpack\\.(\\w+)")), base.get()},
            {QRegularExpression(QStringLiteral("\\bSkin\\.(\\w+)")), skin.get()},
            {QRegularExpression(QStringLiteral("\\buiSettings\\.(\\w+)")), sizes.get()},
        };
        static const QRegularExpression icon(QStringLiteral("image://glent/([A-Za-z0-9_/.-]+\\.svg)(?![\"'\\s]*\\+)"));
        static const QRegularExpression path(QStringLiteral("qrc:/([A-Za-z0-9_/.-]+\\.[a-z]+)"));
        QStringList problems;
        int files = 0;
        QDirIterator it(":/", {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.startsWith(":/qt-project.org"))
                continue;
            ++files;
            const QString text = readResource(file);
            for (const Kind &kind : kinds) {
                auto m = kind.re.globalMatch(text);
                while (m.hasNext()) {
                    const QString name = m.next().captured(1);
                    const QMetaObject *mo = kind.object->metaObject();
                    const QByteArray n = name.toLatin1();
                    if (mo->indexOfProperty(n) < 0 && mo->indexOfSignal(n + "()") < 0 &&
                        !kind.object->property(n).isValid()) {
                        bool method = false;
                        for (int i = 0; i < mo->methodCount() && !method; ++i)
                            method = mo->method(i).name() == n;
                        if (!method)
                            problems << file + ": " + kind.re.pattern().mid(3, 8) + name;
                    }
                }
            }
            auto icons = icon.globalMatch(text);
            while (icons.hasNext()) {
                const QString name = icons.next().captured(1);
                const QString resource = Vrel::Glent::Engine::GlentImageProvider::resourcePath(name);
                if (resource.isEmpty() || !QFile::exists(resource))
                    problems << file + ": image://glent/" + name;
            }
            auto paths = path.globalMatch(text);
            while (paths.hasNext()) {
                const QString name = paths.next().captured(1);
                if (!QFile::exists(":/" + name))
                    problems << file + ": qrc:/" + name;
            }
        }
        m_engine->rootContext()->setContextProperty("Skin", nullptr);
        QVERIFY(files > 30);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(TestSkinsLanguages)
#include "tst_skinslanguages.moc"
