#pragma once

#include "System/CommandLine.h"
#include "System/CoreOptions.h"

#include <QApplication>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::Logic {
class ProjectPreload;
}

namespace Vrel::Glent::System {

// The application object: owns the settings (before anything else), registers the native QML types,
// creates the root view and loads main.qml, starts the coordinator once the scene is ready, takes
// project links from the desktop ("quillo" URLs) and feeds user input to the inactivity detector.
class GlentApp : public QApplication
{
    Q_OBJECT

public:
    // The command line's choices (project, window, screenshot) apply to this run only.
    GlentApp(int &argc, char **argv, const CommandLine &commandLine = CommandLine());
    ~GlentApp() override;

    // Registers the meta-types and QML types of module "Glent" 1.0 (also used by tools and tests).
    static void registerTypes();

    CoreOptions &coreOptions() { return options; }
    Engine::VrelView *rootView() const { return view; }
    QObject *coordinator() const { return logic; }

    QString extUri() const { return m_extUri; }
    // The cloud project identifier carried by the last URL: its text without the first 31 characters.
    QString externalVCloudProjId() const;

    bool notify(QObject *receiver, QEvent *event) override;

public slots:
    void onEnginePrepared();
    void openFromBrowser(const QUrl &url);

private:
    void applyCommandLine(const CommandLine &commandLine);
    void applyWindowMode(const CommandLine &commandLine);
    // Diagnostics of the simulated building (environment GLENT_DEMO): "paused" holds it still (no
    // simulated readings, no walk-through), "walk" starts the walk-through after WalkAfterMs without
    // input. Called before the root view exists and after.
    void applyDemoPace(const QByteArray &pace, bool beforeView);
    static constexpr unsigned WalkAfterMs = 1000;

    CoreOptions options;
    QObject *logic = nullptr; // the coordinator, created by onEnginePrepared once it exists
    Engine::VrelView *view = nullptr;
    QString m_extUri;
    bool m_enginePrepared = false;
    // The start-up project, read while main.qml is compiled and the scene comes up; handed to the
    // coordinator.
    QSharedPointer<Logic::ProjectPreload> m_preload;
};

} // namespace Vrel::Glent::System
