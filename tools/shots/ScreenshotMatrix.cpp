/*
 * run waits for a loaded project, an exposed window and a hidden progress bar. It then lists the
 * screens once and shoots each one for every skin, language and window size. shoot opens the
 * screen's bar, waits for it and for fresh frames, grabs the window, runs the checks and saves the
 * picture. It adds the picture to the current contact sheet and closes the bar again. Logged
 * messages collect in g_messages, which is cleared before each shot so its warnings count against
 * that shot.
 */
#include "ScreenshotMatrix.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Status/PromoControl.h"
#include "ShotChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QTextStream>
#include <QThread>

#include <functional>

using Vrel::Glent::Engine::ExpandBar;
using Vrel::Glent::Engine::VrelView;

namespace {

// Filled through noteMessage; read and cleared by discover and shoot.
QStringList g_messages;

// Unknown skin names fall back to the default skin data.
QString skinUrl(const QString &skin)
{
    if (skin == QLatin1String("light"))
        return QStringLiteral("qrc:/Skins/LightData.qml");
    if (skin == QLatin1String("white"))
        return QStringLiteral("qrc:/Skins/WhiteData.qml");
    return QStringLiteral("qrc:/Skins/DefaultData.qml");
}

// Bases and parts of screens, not screens of their own.
const QStringList &notScreens()
{
    static const QStringList names = {"main", "UiSettings", "CenterExpandBar", "SideExpandBar", "VrelKeyboard",
                                      "KeyboardField"};
    return names;
}

} // namespace

ScreenshotMatrix::ScreenshotMatrix(VrelView *view, const Options &options) : m_view(view), m_options(options) {}

void ScreenshotMatrix::noteMessage(const QString &text)
{
    g_messages << text;
}

// done is tested before the clock, so a condition already true returns at once. Each poll
// processes events for up to 20 ms, then sleeps 5 ms.
bool ScreenshotMatrix::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Counts swapped frames and keeps asking for updates until `frames` have been shown, so the grab
// shows the current state. It gives up quietly after 10 s. The lambda holds a local by reference,
// hence the disconnect before returning.
void ScreenshotMatrix::waitFrames(int frames)
{
    QQuickWindow *window = m_view->window();
    int swapped = 0;
    const QMetaObject::Connection c =
        connect(window, &QQuickWindow::frameSwapped, this, [&swapped] { ++swapped; }, Qt::DirectConnection);
    window->update();
    waitFor(
        [&] {
            if (swapped < frames)
                window->update();
            return swapped >= frames;
        },
        10000);
    disconnect(c);
}

// Lists "main" plus each QML file at the resource root that is not in notScreens and that
// createExpandBar accepts. PreferencesBar yields one screen per tab, and its ProjectSettings tab
// yields four, for project types 0 to 3.
QList<ScreenshotMatrix::Screen> ScreenshotMatrix::discover()
{
    QList<Screen> screens;
    screens.append({QStringLiteral("main"), QString(), -1, -1});
    const QStringList files = QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString name = file.chopped(4);
        if (notScreens().contains(name))
            continue;
        QPointer<ExpandBar> bar = m_view->createExpandBar(name);
        if (!bar)
            continue; // not a centre bar (side bars, controls)
        if (name == QLatin1String("PreferencesBar")) {
            const QVariantList tabs = bar->property("tabs").toList();
            for (int i = 0; i < tabs.size(); ++i) {
                // Keeps the last path part of the tab's page and drops its last four characters,
                // e.g. "Pages/ProjectSettings.qml" gives "ProjectSettings".
                const QString page = tabs[i].toMap().value("page").toString().section('/', -1).chopped(4);
                if (page == QLatin1String("ProjectSettings")) {
                    for (int t = 0; t < 4; ++t)
                        screens.append({name + "-" + page + QString::number(t + 1), name, i, t});
                } else {
                    screens.append({name + "-" + page, name, i, -1});
                }
            }
        } else {
            screens.append({name, name, -1, -1});
        }
        delete bar.data();
    }
    // Messages logged while the trial bars were created and deleted are dropped, so no shot is
    // blamed for them.
    g_messages.clear();
    QList<Screen> chosen;
    for (const Screen &s : qAsConst(screens))
        if (m_options.only.isEmpty() || m_options.only.contains(s.name) || m_options.only.contains(s.bar))
            chosen << s;
    return chosen;
}

bool ScreenshotMatrix::shoot(const Screen &screen, const QString &skin, const QString &language, const QSize &size,
                             ContactSheet &sheet)
{
    QQuickWindow *window = m_view->window();
    g_messages.clear();
    QPointer<ExpandBar> bar;
    QStringList problems;
    if (!screen.bar.isEmpty()) {
        bar = m_view->createExpandBar(screen.bar);
        if (!bar) {
            m_report << screen.name + ": cannot be created";
            return false;
        }
        if (screen.tab >= 0)
            bar->setProperty("curTab", screen.tab);
        // opened() is a QML signal: a helper object deleted by it tells that it came.
        auto *watcher = new QObject(this);
        connect(bar, SIGNAL(opened()), watcher, SLOT(deleteLater()));
        QPointer<QObject> watch = watcher;
        bar->open();
        // A bar that never opens is still shot and checked, with the failure added to its
        // problems.
        if (!waitFor([&] { return !watch; }, 15000))
            problems << QStringLiteral("did not open");
        if (screen.bar == QLatin1String("HelpBar")) {
            const QString page = Vrel::Glent::Logic::Controls::PromoControl::helpPage(
                m_view->languagePack()->property("barHelpTabInformationUrl").toString());
            bar->setProperty("text", page);
        }
        if (screen.projectType >= 0) {
            if (auto *project = bar->findChild<QQuickItem *>(QStringLiteral("projectSettings")))
                project->setProperty("current", screen.projectType);
        }
    }
    waitFrames(3);
    const QImage image = window->grabWindow();
    // Checks the bar's items, or the whole window content for the main screen.
    problems += ShotChecks::run(bar ? static_cast<QQuickItem *>(bar.data()) : window->contentItem());
    for (const QString &m : qAsConst(g_messages))
        problems << "warning: " + m;

    // e.g. "light-en-1280x800-HelpBar" for skin light, language en, 1280x800 and screen HelpBar.
    const QString base = QStringLiteral("%1-%2-%3x%4-%5")
                             .arg(skin, language)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(screen.name);
    const QString file = QDir(m_options.outDir).filePath(base + ".png");
    if (!image.save(file))
        problems << "cannot save " + file;
    if (image.isNull())
        problems << "empty picture";
    sheet.add(QStringLiteral("%1 %2x%3").arg(screen.name).arg(size.width()).arg(size.height()), image,
              !problems.isEmpty());
    if (problems.isEmpty())
        m_report << base + ": ok";
    for (const QString &p : qAsConst(problems))
        m_report << base + ": " + p;

    // The bar is expected to go away by itself once closed. If it still exists after 5 s it is
    // deleted here, so the next shot starts without it.
    if (bar) {
        bar->close();
        // A created bar is released once it has closed.
        if (!waitFor([&] { return !bar; }, 5000))
            delete bar.data();
    }
    return problems.isEmpty();
}

// Returns -1 when the output folder cannot be made or no project is ready and shown within 60 s.
// The progress-bar wait continues after its 20 s timeout.
int ScreenshotMatrix::run()
{
    if (!QDir().mkpath(m_options.outDir))
        return -1;
    QQuickWindow *window = m_view->window();
    if (!waitFor([&] { return m_view->project() && window->isExposed(); }, 60000))
        return -1;
    waitFor([&] { return !m_view->progressBar() || !m_view->progressBar()->isVisible(); }, 20000);
    const QList<Screen> screens = discover();
    int failed = 0;
    int shots = 0;
    for (const QString &skin : qAsConst(m_options.skins)) {
        m_view->global()->setSkin(skinUrl(skin));
        for (const QString &language : qAsConst(m_options.languages)) {
            m_view->global()->setLanguage(language);
            ContactSheet sheet;
            for (const QSize &size : qAsConst(m_options.sizes)) {
                // Waits for the new size and three frames before shooting, so every screen is
                // grabbed at that size.
                window->resize(size);
                waitFor([&] { return window->size() == size; }, 5000);
                waitFrames(3);
                for (const Screen &screen : screens) {
                    ++shots;
                    if (!shoot(screen, skin, language, size, sheet))
                        ++failed;
                }
            }
            // One sheet per skin and language holds that pair's shots at all sizes.
            const QImage composed = sheet.compose(QStringLiteral("%1 skin, %2").arg(skin, language));
            composed.save(QDir(m_options.outDir).filePath(QStringLiteral("sheet-%1-%2.png").arg(skin, language)));
        }
    }
    m_report << QStringLiteral("%1 shots, %2 with problems").arg(shots).arg(failed);
    QFile report(QDir(m_options.outDir).filePath(QStringLiteral("report.txt")));
    // If report.txt cannot be opened it is skipped, and the count of failed shots is still
    // returned.
    if (report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&report);
        out.setCodec("UTF-8");
        for (const QString &line : qAsConst(m_report))
            out << line << '\n';
    }
    return failed;
}
