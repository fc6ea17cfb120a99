/*
 * Runs the project life cycle, from choosing the source through loading, showing and replacing the
 * project. updateProject starts a new generation, replaces the controller link and sends the
 * source's bytes through requestLoad. startLoad runs either the loader thread or a taken-over read
 * ahead, and both end in project_load_Finished. finishLoad then runs a waiting job, drops an
 * outdated result, reports a failure or hands the data to init. init swaps the registries and
 * gives the project to the view before the old ones are released.
 */
#include "Logic/Logic.h"

#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Shell/AwayProcessor.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Bars/GraphBarOpener.h"
#include "Logic/Controls/BlinkManager.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Controls/Status/StatusControls.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Alarm/AlertLoop.h"
#include "Logic/Engineries/Security/PinCheck.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/ProjectLoader.h"
#include "Logic/ProjectLog.h"
#include "Logic/ProjectPreload.h"
#include "System/CoreOptions.h"
#include "System/StartupTimings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <exception>
#include <utility>

namespace Vrel::Glent::Logic {

using Engine::QmlGlobal;
using Engine::VrelView;
using Synchronizer::VrexManager;

namespace {
// Handed to every controller link that updateProject creates.
const unsigned ReconnectMs = 2000;
}

Logic::Logic(VrelView *view, QObject *parent) : Logic(view, QString(), parent) {}

Logic::Logic(VrelView *view, const QString &externalCloudId, QObject *parent)
    : Logic(view, externalCloudId, {}, parent)
{
}

Logic::Logic(VrelView *view, const QString &externalCloudId, QSharedPointer<ProjectPreload> preload,
             QObject *parent)
    : QObject(parent), m_externalCloudId(externalCloudId), m_preload(std::move(preload)),
      m_companion(nullptr), m_view(view)
{
    m_loader = QSharedPointer<ProjectLoader>::create();
    // Until a read ahead is taken over, results come from this loader.
    m_result = m_loader;
    m_loader->moveToThread(&m_loaderThread);
    m_loaderThread.setObjectName(QStringLiteral("ProjectLoader"));
    // Each startLoad runs the thread once. Its finished signal, queued back to this object, is
    // what ends a load.
    connect(&m_loaderThread, &QThread::started, m_loader.data(), &ProjectLoader::load);
    connect(&m_loaderThread, &QThread::finished, this, &Logic::project_load_Finished, Qt::QueuedConnection);

    Controls::registerStatusControls(m_view);
    m_companion.setDirectory(&m_intercom);
    connect(&m_companion, &Synchronizer::SipVrexManager::alert, this, &Logic::intercomAlert);
    new Bars::GraphBarOpener(m_view, this);
    connect(m_view->global(), &QmlGlobal::projectSettingsChanged, this, &Logic::projectSettingsChanged);
    connect(m_view->awayProcessor(), &Engine::AwayProcessor::away, this, &Logic::userAway);
    connect(m_view->awayProcessor(), &Engine::AwayProcessor::back, this, &Logic::userBack);

    m_demoTimer.setInterval(int(GetCoreOptions()->AwayStepTimeout()));
    connect(&m_demoTimer, &QTimer::timeout, this, &Logic::demoTimer);

    connect(m_view, &VrelView::loadingCtrlClosed, this, &Logic::loadingCtrlClosed);
    connect(&m_downloader, &FileDownloader::downloaded, this, &Logic::projectDowloaded);
    connect(&m_downloader, &FileDownloader::error, this, &Logic::projectDowloadError);
    connect(m_view, QOverload<uint>::of(&VrelView::showEngObj), this, &Logic::showEngObj);
    connect(m_view, &VrelView::skinChanged, this, &Logic::skinChanged);

    // Called last so that all the signals the first load relies on are already connected.
    loadProjectOnStart();
}

Logic::~Logic()
{
    // Disconnecting first keeps a finishing thread from queueing project_load_Finished on an
    // object being destroyed. wait blocks until the running load has ended.
    disconnect(&m_loaderThread, nullptr, this, nullptr);
    m_loaderThread.quit();
    m_loaderThread.wait();
    m_preload.reset();
    m_adopted.reset();
    m_discarded.reset();
    Release();
    // The view drops the project before the registries it shows are reset.
    if (m_view && m_locations)
        m_view->setProject({});
    // Controls go with the locations before the objects they point to.
    m_locations.reset();
    m_engineries.reset();
}

// ---- sources ----

void Logic::loadProjectOnStart()
{
    QmlGlobal *global = m_view->global();
    // A link-given cloud id only changes this run's setting, and no load is started here.
    if (!m_externalCloudId.isEmpty()) {
        global->setProjectForThisRun(QStringLiteral("cloud"), m_externalCloudId);
        return;
    }
    const QString type = global->projectType();
    if (type == QLatin1String("embedded")) {
        if (QFile::exists(global->projectEmbedded()))
            updateProject(true);
        else
            loadDefaultproject();
    } else if (type == QLatin1String("file")) {
        if (QFileInfo::exists(global->projectFile())) {
            updateProject(true);
        } else {
            m_view->showProgressbar(false, m_view->langString("applicationErrorProjectFilePath"));
            // The default project loads only after the user closes the error message.
            // UniqueConnection keeps repeated failures from stacking the slot.
            connect(m_view, &VrelView::messageClosed, this, &Logic::loadDefaultproject, Qt::UniqueConnection);
        }
    } else {
        // Server and cloud sources go straight to an update, which may use the cloud cache.
        updateProject(true);
    }
}

void Logic::projectSettingsChanged()
{
    // A changed setting never uses the cloud cache, so a cloud project is downloaded again.
    updateProject(false);
}

void Logic::loadExternal(QString id)
{
    m_view->global()->setProjectForThisRun(QStringLiteral("cloud"), id);
}

void Logic::updateProject(bool useCache)
{
    // Any load already running now carries an older generation, and finishLoad drops its result. A
    // queued job is discarded outright.
    ++m_generation;
    // A new setting supersedes whatever the last one still had on the way.
    m_downloader.abort(m_download);
    m_download = 0;
    m_pending = {};
    m_hasPending = false;
    m_view->showProgressbar(true, QString());

    if (m_controller) {
        // Without these disconnects, a stopped old link could still start a load or change the
        // connection indicator.
        disconnect(m_controller.data(), &VrexManager::connectionChanged, m_view, &VrelView::setVrexConnected);
        disconnect(m_controller.data(), &VrexManager::projectLoaded, this,
                   QOverload<QByteArray>::of(&Logic::projectLoaded));
        // Stopped, not destroyed: the objects shown may still use it (m_engineriesLink).
        m_controller->stop();
    }
    m_controller = QSharedPointer<VrexManager>::create(VrexManager::PROTOCOL_V3, nullptr, ReconnectMs, false);
    connect(m_controller.data(), &VrexManager::connectionChanged, m_view, &VrelView::setVrexConnected);
    connect(m_controller.data(), &VrexManager::projectLoaded, this,
            QOverload<QByteArray>::of(&Logic::projectLoaded));

    // The alert loop pool is cleared here once the alarm objects exist.
    m_view->resetProject();

    System::CoreOptions *options = GetCoreOptions();
    QmlGlobal *global = m_view->global();
    const QString type = global->projectType();
    qCDebug(lcProject) << "Project source:" << type;
    if (type == QLatin1String("embedded")) {
        // Loopback is set for every source except the server, and it also enables the demo
        // walk-through in userAway.
        options->setLoopback(true);
        m_controller->stop();
        // The built-in project needs no link, so the view is told it is connected.
        m_view->setVrexConnected(true);
        readSource(global->projectEmbedded());
    } else if (type == QLatin1String("server")) {
        options->setLoopback(false);
        // Here the bytes arrive later, through the projectLoaded(QByteArray) signal.
        m_controller->start(global->projectServerHost(), quint16(global->projectServerPort()));
    } else if (type == QLatin1String("file")) {
        options->setLoopback(true);
        m_controller->stop();
        readSource(global->projectFile());
    } else if (type == QLatin1String("cloud")) {
        options->setLoopback(true);
        m_controller->stop();
        const QString id = global->projectCloud();
        if (!isCloudIdValid(id)) {
            // The identifier becomes part of the download address: only plain identifiers go out.
            qCDebug(lcProject) << "Cloud project identifier refused:" << id;
            projectFailed();
            return;
        }
        // The cache is tried only when the caller allows it, which means at start-up.
        if (useCache && QFileInfo::exists(getCloudCache())) {
            // Read on the loader thread; when the cache cannot be read the download follows.
            qCDebug(lcProject) << "Cloud project from the cache";
            // Job fields are bytes, path and the file to save the bytes to; LoadKind::CloudCache
            // makes a read failure lead to a download.
            requestLoad(ProjectLoader::Job{{}, getCloudCache(), {}}, LoadKind::CloudCache);
            return;
        }
        downloadCloud();
    }
}

void Logic::readSource(const QString &path)
{
    requestLoad(ProjectLoader::Job{{}, path, {}}, LoadKind::File);
}

void Logic::downloadCloud()
{
    m_downloader.abort(m_download);
    // The returned request number is what projectDowloaded and projectDowloadError compare replies
    // against.
    m_download = m_downloader.download(getCloudURL(m_view->global()->projectCloud()));
}

QString Logic::getCloudCache()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("cloud"));
}

bool Logic::isCloudIdValid(const QString &id)
{
    // The regular expression is compiled once. An empty id fails because at least one character is
    // required.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]+$"));
    return plain.match(id).hasMatch();
}

QUrl Logic::getCloudURL(const QString &id)
{
    // Trailing slashes are trimmed: a base of "B//" and id "ab-1" give "B/storage/ab-1.vrp".
    if (!isCloudIdValid(id))
        return QUrl();
    QString base = GetCoreOptions()
                       ->value(QLatin1String(CloudStorageKey), QLatin1String(DefaultCloudStorage))
                       .toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/storage/") + id + QStringLiteral(".vrp"));
}

void Logic::projectDowloaded(quint64 request)
{
    // Replies to an aborted or replaced download carry another request number.
    if (request != m_download) {
        qCDebug(lcProject) << "Cloud download of an earlier project setting dropped";
        return;
    }
    m_download = 0;
    // The cache is written on the loader thread, before the bytes are parsed.
    requestLoad(ProjectLoader::Job{m_downloader.getDownloadedData(), {}, getCloudCache()}, LoadKind::Bytes);
}

void Logic::projectDowloadError(QString error, quint64 request)
{
    if (request != m_download) {
        qCDebug(lcProject) << "Cloud download of an earlier project setting dropped";
        return;
    }
    m_download = 0;
    showFailure(error);
}

// ---- loading ----

void Logic::projectLoaded(QByteArray data)
{
    requestLoad(ProjectLoader::Job{data, {}, {}}, LoadKind::Bytes);
}

void Logic::requestLoad(ProjectLoader::Job job, LoadKind kind)
{
    // Only the most recent request waits; each new one overwrites the job queued before it.
    if (m_loading) {
        qCDebug(lcProject) << "Project load queued behind the running one";
        m_pending = std::move(job);
        m_pendingKind = kind;
        m_hasPending = true;
        return;
    }
    startLoad(std::move(job), kind);
}

void Logic::startLoad(ProjectLoader::Job job, LoadKind kind)
{
    m_loading = true;
    m_loadGeneration = m_generation;
    m_loadKind = kind;
    m_adopted.reset();
    // The read ahead serves the first load only, and only when it read this very file.
    const QSharedPointer<ProjectPreload> preload = std::exchange(m_preload, {});
    // Only a plain file read of exactly the preloaded path qualifies; bytes to parse or a cache to
    // write rule it out.
    if (preload && job.bytes.isEmpty() && job.saveTo.isEmpty() && job.path == preload->path()) {
        qCDebug(lcProject) << "Project read ahead at start taken over:" << job.path;
        m_adopted = preload;
        m_result = preload->loader();
        // Finishing is queued even when the result is ready, so it always runs after startLoad has
        // returned, as with the thread.
        if (preload->isFinished())
            QMetaObject::invokeMethod(this, &Logic::project_load_Finished, Qt::QueuedConnection);
        else
            connect(preload.data(), &ProjectPreload::finished, this, &Logic::project_load_Finished,
                    Qt::QueuedConnection);
        return;
    }
    // A read ahead that has already finished is simply released when this local pointer goes.
    if (preload && !preload->isFinished()) {
        // Not what this load reads: it is dropped once it has ended, without waiting for it here.
        m_discarded = preload;
        connect(
            preload.data(), &ProjectPreload::finished, this, [this] { m_discarded.reset(); },
            Qt::QueuedConnection);
    }
    m_result = m_loader;
    m_loader->setJob(std::move(job));
    // Each load fills a fresh Locations, so a dropped result never touches the one on screen.
    m_loader->setLocations(QSharedPointer<Data::Locations>::create());
    m_loaderThread.start();
    System::StartupTimings::mark("project read started");
}

void Logic::project_load_Finished()
{
    finishLoad();
    // A result taken over from the read ahead has been used: it goes now, with its thread.
    m_result = m_loader;
    m_adopted.reset();
}

void Logic::finishLoad()
{
    // Cleared first because startLoad for a waiting job sets it again.
    m_loading = false;
    if (m_hasPending) {
        // A newer project is waiting: this result is out of date.
        m_result->releaseData();
        m_result->releaseLocations();
        ProjectLoader::Job next = std::move(m_pending);
        m_pending = {};
        m_hasPending = false;
        startLoad(std::move(next), m_pendingKind);
        return;
    }
    // Checked after the waiting job, since a newer setting without a queued job still makes this
    // result outdated.
    if (m_loadGeneration != m_generation) {
        qCDebug(lcProject) << "Project load of an earlier setting dropped";
        m_result->releaseData();
        m_result->releaseLocations();
        return;
    }
    // Data and locations are released on every failure path before the failure is handled.
    if (!m_result->success()) {
        m_result->releaseData();
        m_result->releaseLocations();
        if (m_result->sourceFailed() && m_loadKind == LoadKind::CloudCache) {
            // No usable cache: the store has the project.
            downloadCloud();
        } else if (m_result->sourceFailed()) {
            // The file could not be read at all: say why.
            showFailure(m_view->langString("applicationMessageProjectFailed") + QLatin1Char('\n') +
                        m_result->error());
        } else {
            projectFailed();
        }
        return;
    }
    m_data = m_result->data();
    init();
    projectLoaded();
}

void Logic::init()
{
    if (!m_data || !m_result->locations())
        return;
    Controls::BlinkManager::get()->reset();
    // The demo alert loop stops; the new project's sensors join it as they are built.
    Engineries::AlertLoop::getPool()->clearAlertLoop();

    // The objects and controls shown so far go only after the view has let go of them.
    QSharedPointer<Data::Engineries> oldEngineries = m_engineries;
    // The old registries and link are held until the view has taken the new project.
    QSharedPointer<VrexManager> oldLink = m_engineriesLink;
    QSharedPointer<Data::Locations> oldLocations = m_locations;

    // The objects are built on the current controller, and m_engineriesLink keeps that link alive
    // for as long as they exist.
    m_engineries = QSharedPointer<Data::Engineries>::create(*m_data, *m_controller, m_companion, m_view);
    m_engineriesLink = m_controller;

    m_locations = m_result->locations();
    m_locations->build(*m_data, m_engineries);
    m_locations->setProjectId(m_data->projectId);

    // After building, the loader's copies are released. Only the pin is kept from the data, and
    // the data itself is dropped.
    m_result->releaseLocations();
    m_pin = m_data->pin;
    Engineries::Security::PinCheck::setProjectPin(m_pin);
    m_data.reset();
    m_result->releaseData();

    // Colours are applied before the root location is set.
    m_view->setProject(m_locations);
    skinChanged();
    m_locations->setRoot();

    // Locations go first, because their controls point to the objects, and the objects go before
    // the link they send through.
    oldLocations.reset();
    oldEngineries.reset();
    oldLink.reset();

    // The intercom service gets the door phones of this project (the old ones have gone by now).
    m_companion.reconnect();
}

void Logic::projectLoaded()
{
    qCDebug(lcProject) << "Project shown:" << m_locations->locations().size() << "locations,"
                       << m_engineries->objects().size() << "objects";
    // The first project shown brings no message, and later ones announce the reload.
    if (m_firstLoad) {
        m_view->showProgressbar(false, QString());
        m_firstLoad = false;
    } else {
        m_view->showProgressbar(false, m_view->langString("applicationMessageProjectLoaded"));
    }
    emit loadFinished(true);
}

void Logic::projectFailed()
{
    showFailure(m_view->langString("applicationMessageProjectFailed"));
}

void Logic::showFailure(const QString &text)
{
    m_view->showProgressbar(false, text);
    // loadDefaultproject disconnects itself, so the fallback fires once per failure message.
    connect(m_view, &VrelView::messageClosed, this, &Logic::loadDefaultproject, Qt::UniqueConnection);
    emit loadFinished(false);
}

void Logic::loadDefaultproject()
{
    disconnect(m_view, &VrelView::messageClosed, this, &Logic::loadDefaultproject);
    m_view->global()->setProjectEmbedded(QLatin1String(DefaultProject));
}

// ---- running ----

void Logic::loadingCtrlClosed()
{
    // Closing the loading control stops the controller link, while the shown project stays.
    if (m_controller)
        m_controller->stop();
}

void Logic::Release()
{
    if (m_controller)
        m_controller->stop();
    m_companion.shutDown();
}

void Logic::intercomAlert(const QString &key)
{
    // Alert keys are language keys looked up in the view's strings.
    m_view->showMessage(m_view->langString(key.toLatin1().constData()));
}

void Logic::userAway()
{
    // The demo walk-through runs only for loopback sources, which is every source except the
    // server.
    if (GetCoreOptions()->loopback())
        m_demoTimer.start();
}

void Logic::userBack()
{
    m_demoTimer.stop();
}

void Logic::demoTimer()
{
    if (m_locations)
        m_locations->playDemo();
}

void Logic::showEngObj(uint id)
{
    if (!m_locations)
        return;
    // An exception from lookup or from the change of location is only logged, and the current
    // location stays.
    try {
        m_locations->changeLocation(m_locations->findLocation(id));
    } catch (const std::exception &e) {
        qCDebug(lcProject) << e.what();
    }
}

void Logic::skinChanged()
{
    if (!m_locations)
        return;
    // The shared control colours are updated first. Only the 3D controls of the current location
    // are then recoloured here.
    Controls::updateControlsColors();
    QSharedPointer<Engine::ILocation> location = m_locations->currentLocation();
    if (!location)
        return;
    for (const auto &model : location->models()) {
        for (const auto &control : model->Controls()) {
            if (auto *c = qobject_cast<Controls::IEngineeringControl3D *>(control.data()))
                c->updateColors();
        }
    }
}

} // namespace Vrel::Glent::Logic
