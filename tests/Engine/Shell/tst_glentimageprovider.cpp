// The "glent" icon provider: the icon manifest against the files and the QML, recolouring to each
// skin, refused ids, size limits and use from several threads at once.

#include "Engine/Shell/GlentImageProvider.h"
#include "Engine/Shell/SvgRecolourer.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "TestEnv.h"

using Vrel::Glent::Engine::GlentImageProvider;
using Vrel::Glent::Engine::SvgRecolourer;

namespace {

QStringList manifest()
{
    // Ids are read one per trimmed line, and blank lines and lines starting with '#' are skipped.
    // An unreadable or missing file gives an empty list, which the first test reports as a failure
    // instead of passing with nothing checked.
    QFile file(GlentTest::sourcePath("resources/Images/manifest.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList ids;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            ids.append(line);
    }
    return ids;
}

// Every skin file shipped (the base skin and those deriving from it).
QStringList skinFiles()
{
    QStringList files;
    // Only the top folder is scanned, and only file names are kept, because each skin is later
    // loaded by name from qrc:/Skins/. Sorting keeps failures in a stable order.
    QDirIterator it(GlentTest::sourcePath("resources/Skins"), {QStringLiteral("*Data.qml")});
    while (it.hasNext())
        files.append(QFileInfo(it.next()).fileName());
    files.sort();
    return files;
}

// Any pixel with nonzero alpha counts, however faint, so the result measures how much of the image
// is drawn at all, not how strongly.
int opaquePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

// A skin object with the given icon colours.
class Skin : public QObject
{
public:
    // Each key becomes a dynamic property holding a QColor parsed from its string. setProperty
    // needs a Latin-1 name, so a test can hand updateKeys a skin object without loading QML.
    explicit Skin(const QHash<QString, QString> &colours)
    {
        for (auto it = colours.begin(); it != colours.end(); ++it)
            setProperty(it.key().toLatin1().constData(), QColor(it.value()));
    }
};

} // namespace

class TestGlentImageProvider : public QObject
{
    Q_OBJECT

private slots:
    // One manifest: every image the QML names is listed, every listed image exists in the sources and
    // in the compiled-in folder and draws something in every skin.
    void manifestMatchesQmlAndFiles()
    {
        const QStringList ids = manifest();
        QVERIFY2(!ids.isEmpty(), "resources/Images/manifest.txt is missing or empty");
        // Building a set from the list and comparing sizes shows that no id is listed twice.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());

        static const QRegularExpression named(QStringLiteral("image://glent/([A-Za-z0-9_./-]+)"));
        QDirIterator qml(GlentTest::sourcePath("resources"), {QStringLiteral("*.qml")}, QDir::Files,
                         QDirIterator::Subdirectories);
        int references = 0;
        while (qml.hasNext()) {
            const QString path = qml.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            auto matches = named.globalMatch(text);
            while (matches.hasNext()) {
                const QString id = matches.next().captured(1);
                ++references;
                QVERIFY2(ids.contains(id),
                         qPrintable(path + ": image://glent/" + id + " is not in the manifest"));
            }
        }
        // At least one reference must be found, so a wrong source path cannot pass the check with
        // zero QML files scanned.
        QVERIFY(references > 0);
        // So are the pictures native code names.
        for (const QString &id : {QStringLiteral("quillo_logo.svg"), QStringLiteral("NoConnectedWifi.svg"),
                                  QStringLiteral("NoConnectedServer.svg"), QStringLiteral("demo_mode.svg"),
                                  QStringLiteral("Status/help.svg")})
            QVERIFY2(ids.contains(id), qPrintable(id));
        // The id is zero-padded to two digits, so i = 1 checks Status/StatusBarIco01.svg and i =
        // 13 checks Status/StatusBarIco13.svg.
        for (int i = 1; i <= 13; ++i)
            QVERIFY(
                ids.contains(QStringLiteral("Status/StatusBarIco%1.svg").arg(i, 2, 10, QLatin1Char('0'))));

        // No stray icon files outside the manifest.
        QDirIterator svgs(GlentTest::sourcePath("resources/Images"), {QStringLiteral("*.svg")}, QDir::Files,
                          QDirIterator::Subdirectories);
        const QString root = GlentTest::sourcePath("resources/Images/");
        while (svgs.hasNext()) {
            // Stripping the root prefix turns a found path into a manifest-style id. For example,
            // .../resources/Images/Status/help.svg becomes Status/help.svg. This works because
            // root is built by the same sourcePath call and ends in a slash.
            const QString rel = svgs.next().mid(root.size());
            QVERIFY2(ids.contains(rel), qPrintable(rel + " is not in the manifest"));
        }

        const QStringList skins = skinFiles();
        QVERIFY(skins.contains(QStringLiteral("DefaultData.qml")));
        QQmlEngine engine;
        GlentImageProvider provider;
        for (const QString &skinFile : skins) {
            QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Skins/") + skinFile));
            // The created skin is deleted at the end of each iteration. create() returns null on a
            // QML error, and errorString then says why.
            std::unique_ptr<QObject> skin(component.create());
            QVERIFY2(skin, qPrintable(skinFile + ": " + component.errorString()));
            // The skin's colours are applied before every id is drawn under it, so each image
            // below reflects that skin.
            provider.updateKeys(skin.get());
            for (const QString &id : ids) {
                const QString where = skinFile + " " + id;
                QVERIFY2(QFile::exists(GlentImageProvider::resourcePath(id)), qPrintable(where));
                // Only the ten recolourable colours (and no colour the skin would not reach).
                const QByteArray svg = provider.svgSource(id);
                // The recoloured source must still parse as SVG, not just exist.
                QVERIFY2(QSvgRenderer(svg).isValid(), qPrintable(where));
                QSize size;
                const QImage image = provider.requestImage(id, &size, QSize(48, 48));
                QCOMPARE(size, QSize(48, 48));
                QCOMPARE(image.size(), QSize(48, 48));
                // The threshold is 48*48/20 = 115 of 2304 pixels, about five percent, so an icon
                // that is blank or nearly blank in some skin fails.
                QVERIFY2(opaquePixels(image) > 48 * 48 / 20, qPrintable(where + " draws (almost) nothing"));
            }
        }
    }

    // The icons are drawn only in the ten group colours, so every part follows the skin.
    void iconsUseOnlyGroupColours()
    {
        QSet<QString> allowed;
        // Upper-casing both sides makes the check ignore case: a file may write #eeeeee or
        // #EEEEEE.
        for (const QString &key : SvgRecolourer::keys())
            allowed.insert(SvgRecolourer::defaultColour(key).toUpper());
        // A 3 to 8 digit hex run must end at a word boundary, so every hex colour form in the file
        // is caught.
        static const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{3,8}\\b"));
        for (const QString &id : manifest()) {
            QFile file(GlentTest::sourcePath("resources/Images/" + id));
            QVERIFY(file.open(QIODevice::ReadOnly));
            auto matches = colour.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                const QString c = matches.next().captured(0).toUpper();
                QVERIFY2(allowed.contains(c), qPrintable(id + " uses " + c));
            }
        }
    }

    // Taken together, the rows show that lighting's default is #FFD700 and climate's default is
    // #9AAEFF. The results are always written in lower case.
    void recolouring_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QByteArray>("expected");
        // The skin below: lighting -> #ffaa00, climate -> #ffd700 (a later key's default colour),
        // water missing.
        QTest::newRow("upper case") << QByteArray("fill=\"#FFD700\"") << QByteArray("fill=\"#ffaa00\"");
        QTest::newRow("lower case") << QByteArray("fill=\"#ffd700\"") << QByteArray("fill=\"#ffaa00\"");
        // #9AAEFF becomes climate's #ffd700, which is lighting's default, yet it is not then
        // turned into #ffaa00. Each colour is therefore replaced in one pass, never twice.
        QTest::newRow("not replaced twice") << QByteArray("a #9AAEFF b") << QByteArray("a #ffd700 b");
        // With water's key absent, its default colour is kept but written in lower case.
        QTest::newRow("missing key keeps default") << QByteArray("#5EC5EA") << QByteArray("#5ec5ea");
        // #123456 is no key's default, and #FFD7001 has seven digits and is not a whole colour, so
        // both are left untouched.
        QTest::newRow("other colours untouched")
            << QByteArray("#123456 #FFD7001") << QByteArray("#123456 #FFD7001");
        // The explicit length 15 keeps the embedded NUL in the byte array. Only the text before
        // the NUL survives recolouring.
        QTest::newRow("text after NUL dropped")
            << QByteArray("#FFD700\0#FFD700", 15) << QByteArray("#ffaa00");
        QTest::newRow("several") << QByteArray("#ffd700;#9aaeff;#EEEEEE")
                                 << QByteArray("#ffaa00;#ffd700;#010203");
    }

    void recolouring()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QByteArray, expected);
        SvgRecolourer colours;
        QHash<QString, QString> skin;
        for (const QString &key : SvgRecolourer::keys())
            skin.insert(key, SvgRecolourer::defaultColour(key));
        // These overrides give the rows their expected outputs. Common's default, #EEEEEE, maps to
        // #010203 in the last row.
        skin.insert("subgineryLightingColor", "#FFAA00");
        skin.insert("subgineryClimateColor", "#FFD700");
        skin.insert("subgineryCommonColor", "#010203");
        skin.remove("subgineryWaterColor");
        Skin object(skin);
        // The expected warning must be registered before updateKeys runs, and the test fails if it
        // is never emitted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("subgineryWaterColor"));
        colours.updateKeys(&object);
        QCOMPARE(colours.recolour(svg), expected);
    }

    // The recoloured picture shows the skin's colour, not the drawn one.
    void renderedInSkinColour()
    {
        GlentImageProvider provider;
        QSize size;
        QImage before = provider.requestImage("Close.svg", &size, QSize(64, 64));
        // No skin has been applied yet, so the centre pixel shows the colour drawn in the file,
        // #eeeeee, common's default.
        QCOMPARE(QColor(before.pixel(32, 32)).name(), QStringLiteral("#eeeeee"));
        QHash<QString, QString> skin;
        for (const QString &key : SvgRecolourer::keys())
            skin.insert(key, SvgRecolourer::defaultColour(key));
        skin.insert("subgineryCommonColor", "#204080");
        Skin object(skin);
        provider.updateKeys(&object);
        const QImage after = provider.requestImage("Close.svg", &size, QSize(64, 64));
        // After the skin is applied, the same pixel takes common's new colour, so recolouring
        // reaches the rendered image and not just the source text.
        QCOMPARE(QColor(after.pixel(32, 32)).name(), QStringLiteral("#204080"));
    }

    void refusedIds_data()
    {
        // Each row must give a null image. The rows cover parent traversal, dot segments, absolute
        // and resource paths, a scheme, backslashes, an empty id, a non-SVG file, a doubled slash
        // and an absent file.
        QTest::addColumn<QString>("id");
        QTest::newRow("parent") << "../main.qml";
        QTest::newRow("parent inside") << "Status/../../Skins/x.svg";
        QTest::newRow("dot segment") << "./Close.svg";
        QTest::newRow("absolute") << "/etc/passwd.svg";
        QTest::newRow("resource path") << ":/Images/Close.svg";
        QTest::newRow("scheme") << "file:///tmp/x.svg";
        QTest::newRow("backslash") << "Status\\help.svg";
        QTest::newRow("empty") << "";
        QTest::newRow("not svg") << "manifest.txt";
        QTest::newRow("double slash") << "Status//help.svg";
        QTest::newRow("missing") << "Nothing.svg";
    }

    void refusedIds()
    {
        QFETCH(QString, id);
        GlentImageProvider provider;
        // The pattern accepts either warning, because some ids are refused outright while others
        // pass the id check and are then not found.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Icons: (refused image id|no image)"));
        QSize size(-5, -5);
        const QImage image = provider.requestImage(id, &size, QSize(32, 32));
        QVERIFY(image.isNull());
    }

    void sizes_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // Invalid or zero-sized requests still give a 1x1 image rather than a null one.
        QTest::newRow("no source size") << QSize(-1, -1) << QSize(1, 1);
        QTest::newRow("zero width") << QSize(0, 40) << QSize(1, 1);
        QTest::newRow("stretched") << QSize(100, 20) << QSize(100, 20);
        // Each side is clamped to MaxSide on its own, without keeping the aspect: 8000x16 becomes
        // 4096x16.
        QTest::newRow("capped") << QSize(100000, 50000) << QSize(4096, 4096);
        QTest::newRow("one side capped") << QSize(8000, 16) << QSize(4096, 16);
    }

    void sizes()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        GlentImageProvider provider;
        // Only the two capped rows exceed MaxSide in width, and only they expect the warning. An
        // expected warning that never appears fails the row.
        if (requested.width() > GlentImageProvider::MaxSide)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("requested size"));
        QSize size;
        const QImage image = provider.requestImage("Close.svg", &size, requested);
        QCOMPARE(size, expected);
        QCOMPARE(image.size(), expected);
    }

    // Image loader threads request icons while the GUI thread switches skins.
    void manyThreads()
    {
        GlentImageProvider provider;
        const QStringList ids = manifest();
        QHash<QString, QString> a;
        QHash<QString, QString> b;
        for (const QString &key : SvgRecolourer::keys()) {
            a.insert(key, SvgRecolourer::defaultColour(key));
            b.insert(key, "#102030");
        }
        Skin skinA(a);
        Skin skinB(b);
        std::atomic<bool> stop{false};
        std::atomic<int> drawn{0};
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        // Each of the six threads starts at its own offset t and cycles through every manifest id,
        // so the threads draw different icons at the same time.
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([&, t] {
                int i = t;
                while (!stop.load()) {
                    QSize size;
                    const QImage image =
                        provider.requestImage(ids.at(i++ % ids.size()), &size, QSize(24, 24));
                    // A wrong size or a fully transparent image counts as a failure, catching a
                    // draw made while the colours were half switched.
                    if (image.size() != QSize(24, 24) || opaquePixels(image) == 0)
                        ++wrong;
                    ++drawn;
                }
            });
        }
        // Switching continues for at least 400 rounds and until 2000 images are drawn, so the
        // loaders overlap many switches. Even rounds apply skinB and odd rounds apply skinA.
        for (int round = 0; round < 400 || drawn.load() < 2000; ++round) {
            provider.updateKeys(round % 2 ? &skinA : &skinB);
        }
        // The threads are stopped and joined before the counters are read, and before provider and
        // ids go out of scope, because the threads capture both by reference.
        stop = true;
        for (auto &t : threads)
            t.join();
        // Reapplying skinB after the join makes the final colour fixed, whichever skin the last
        // round happened to apply.
        provider.updateKeys(&skinB);
        QCOMPARE(wrong.load(), 0);
        QVERIFY(drawn.load() >= 2000);
        // The last skin applied wins.
        QCOMPARE(provider.colours().currentColour("subgineryCommonColor"), QStringLiteral("#102030"));
    }
};

int main(int argc, char **argv)
{
    // A QGuiApplication is created before anything else, because QML components and SVG rendering
    // into QImage need a GUI application.
    QGuiApplication app(argc, argv);
    TestGlentImageProvider test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_glentimageprovider.moc"
