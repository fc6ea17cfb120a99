#pragma once

#include "Logic/Engineries/Intercom/IntercomDirectory.h"
#include "Logic/ProjectLoader.h"
#include "Synchronizer/SipVrexManager.h"
#include "Synchronizer/VrexManager.h"
#include "System/FileDownloader.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::Logic::Project {
class Data;
}

namespace Vrel::Glent::Logic::Data {
class Engineries;
class Locations;
} // namespace Vrel::Glent::Logic::Data

namespace Vrel::Glent::Logic {

class ProjectPreload;

// The coordinator: chooses where the project comes from (built-in demo, file, controller, cloud),
// fetches the bytes, has them parsed on the loader thread, builds the registries, hands the project
// to the root view, owns the controller link and runs the demo walk-through while the user is away.
//
// One load runs at a time. A load requested while one runs waits; only the latest waiting one runs
// afterwards, and the result of a load overtaken by a newer request is dropped. A new project setting
// aborts the cloud download of the one before, and a reply of an older download is never used. Project
// files, built-in demos and the cloud cache are read and written on the loader thread. The objects of
// the shown project keep the controller link they were built with alive until they are replaced.
class Logic : public QObject
{
    Q_OBJECT

public:
    // Settings key of the cloud store's base address (deployment data); the default below serves
    // when it is not set.
    static constexpr const char *CloudStorageKey = "CloudStorage";
    static constexpr const char *DefaultCloudStorage = "https://cloud.glent.example";
    static constexpr const char *DefaultProject = "://Embedded/Project1";

    explicit Logic(Engine::VrelView *view, QObject *parent = nullptr);
    // `externalCloudId`: a cloud project handed over by a link at start; it wins over the settings.
    Logic(Engine::VrelView *view, const QString &externalCloudId, QObject *parent = nullptr);
    // `preload`: the start-up project read ahead; the first load takes its result over when it reads
    // the same file.
    Logic(Engine::VrelView *view, const QString &externalCloudId, QSharedPointer<ProjectPreload> preload,
          QObject *parent = nullptr);
    ~Logic() override;

    // Switches to a cloud project (the source becomes "cloud" and the project reloads).
    void loadExternal(QString id);
    QString getPin() const { return m_pin; }
    // Stops the controller link and the companion link.
    void Release();
    // Path of the cloud cache file.
    static QString getCloudCache();
    // Download address of a cloud project; empty when the identifier is not letters, digits and
    // dashes only.
    static QUrl getCloudURL(const QString &id);
    static bool isCloudIdValid(const QString &id);

    QSharedPointer<Synchronizer::VrexManager> controller() const { return m_controller; }
    QSharedPointer<Data::Locations> locations() const { return m_locations; }
    QSharedPointer<Data::Engineries> engineries() const { return m_engineries; }
    bool isLoading() const { return m_loading; }
    bool demoRunning() const { return m_demoTimer.isActive(); }
    FileDownloader &downloader() { return m_downloader; }
    Synchronizer::SipVrexManager &companion() { return m_companion; }

signals:
    // A load has ended: shown (true) or failed (false). For observers; the view is told directly.
    void loadFinished(bool success);

public slots:
    void demoTimer();
    void showEngObj(uint id);
    void projectLoaded(QByteArray data);
    void skinChanged();
    void projectSettingsChanged();
    void loadDefaultproject();
    void loadingCtrlClosed();
    void project_load_Finished();
    void init();
    void userAway();
    void userBack();
    void loadImage() {}
    // The end of cloud download `request`; only the download of the current setting counts.
    void projectDowloaded(quint64 request);
    void projectDowloadError(QString error, quint64 request);
    // The intercom link announces a problem (a language key).
    void intercomAlert(const QString &key);

private:
    void loadProjectOnStart();
    void updateProject(bool useCache);
    // Where the bytes of a load come from; a cloud cache that cannot be read is downloaded instead.
    enum class LoadKind { Bytes, File, CloudCache };
    void requestLoad(ProjectLoader::Job job, LoadKind kind);
    void startLoad(ProjectLoader::Job job, LoadKind kind);
    // The end of a load: shows its result, or reports it, or starts the one waiting.
    void finishLoad();
    void downloadCloud();
    // The announcement of a successful load.
    void projectLoaded();
    void projectFailed();
    void showFailure(const QString &text);
    void readSource(const QString &path);

    QString m_externalCloudId;
    QSharedPointer<ProjectLoader> m_loader;
    QThread m_loaderThread;
    // The start-up read ahead, until the first load takes it or reads something else; the one taken
    // over is kept while its result is used.
    QSharedPointer<ProjectPreload> m_preload;
    QSharedPointer<ProjectPreload> m_adopted;
    QSharedPointer<ProjectPreload> m_discarded; // not taken over and still reading
    // The loader whose result the running load delivers: m_loader, or the adopted read-ahead's.
    QSharedPointer<ProjectLoader> m_result;
    QString m_pin;
    QTimer m_demoTimer;
    FileDownloader m_downloader;
    QSharedPointer<Synchronizer::VrexManager> m_controller;
    // The door phones and panels as the intercom link sees them, and the link itself: started after
    // the first load and kept for the coordinator's life.
    Engineries::IntercomDirectory m_intercom;
    Synchronizer::SipVrexManager m_companion;
    std::shared_ptr<Project::Data> m_data;
    QSharedPointer<Data::Locations> m_locations;
    QSharedPointer<Data::Engineries> m_engineries;
    // The controller link the objects of m_engineries registered with and send through.
    QSharedPointer<Synchronizer::VrexManager> m_engineriesLink;
    Engine::VrelView *m_view;
    bool m_firstLoad = true;

    // Load sequencing: every updateProject starts a new generation; a finished load of an older
    // generation is dropped.
    quint64 m_generation = 0;
    quint64 m_loadGeneration = 0;
    LoadKind m_loadKind = LoadKind::Bytes;
    // The cloud download of the current setting (0: none); a newer setting aborts it.
    quint64 m_download = 0;
    bool m_loading = false;
    bool m_hasPending = false;
    ProjectLoader::Job m_pending;
    LoadKind m_pendingKind = LoadKind::Bytes;
};

} // namespace Vrel::Glent::Logic
