#include "System/GlentApp.h"

#include "Engine/Charts/Chart.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/Aspect.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/StatusControl.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/AwayProcessor.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelControl.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngGroupStates.h"
#include "Engine/Shell/SideBars/EngineryGroupMA.h"
#include "Engine/Shell/StringIdListModel.h"
#include "Engine/Shell/TArc.h"
#include "Engine/Shell/VrelLogo.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Controls/Lighting/LCRainbow.h"
#include "Logic/Controls/Lighting/LCSatScale.h"
#include "Logic/Engineries/IEngineeringObject.h"
#include "Logic/Gadjets/WidgetsArea.h"
#include "Logic/Logic.h"
#include "Logic/ProjectPreload.h"
#include "Media/Video/CameraViewer.h"
#include "System/FrameLog.h"
#include "System/StartupCapture.h"
#include "System/StartupTimings.h"

#include <QDebug>
#include <QQmlContext>
#include <QtQml>

#include <utility>

namespace Vrel::Glent::System {

GlentApp::GlentApp(int &argc, char **argv, const CommandLine &commandLine) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Glent"));
    qDebug() << "<< GlentApp initialisation started ...";
    StartupTimings::mark("application object");

    registerTypes();
    const QByteArray demoPace = qgetenv("GLENT_DEMO");
    applyDemoPace(demoPace, true);

    view = new Engine::VrelView(this);
    applyDemoPace(demoPace, false);
    StartupTimings::mark("root view (skin, language, settings screens compiled)");
    connect(view, &Engine::VrelView::ready, this, &GlentApp::onEnginePrepared);
    view->rootContext()->setContextProperty(QStringLiteral("CoreOptions"), &options);
    applyCommandLine(commandLine);
    // The project is read and its geometry prepared on a thread of its own meanwhile.
    if (m_extUri.isEmpty()) {
        const QString source = Logic::ProjectPreload::startupSource(*view->global());
        if (!source.isEmpty())
            m_preload = QSharedPointer<Logic::ProjectPreload>::create(source);
    }
    view->load(QUrl(QStringLiteral("qrc:/main.qml")));
    StartupTimings::mark("main.qml created");
    applyWindowMode(commandLine);
    if (FrameLog::wanted())
        new FrameLog(view, this);

    if (options.loopback())
        Engine::QmlGlobal::instance()->fwLock();
    view->showCursor();
    qDebug() << "GlentApp initialisation finished ...";
}

GlentApp::~GlentApp()
{
    // The view (and the coordinator, once it exists) go before the settings they read.
    delete logic;
    logic = nullptr;
    m_preload.reset();
    delete view;
    view = nullptr;
}

void GlentApp::registerTypes()
{
    static bool done = false; // global: QML types register once per process, not per application object
    if (done)
        return;
    done = true;
    const char *uri = "Glent";
    using namespace Vrel::Glent::Engine;

    // Meta-types that travel through queued signals and QML properties.
    qRegisterMetaType<Aspect>("Aspect");
    qRegisterMetaType<QSharedPointer<VrelProject>>("SPVrelProject");

    // QML types, in this order. Those of later parts take their place in the list as they arrive.
    qmlRegisterType<VrelProject>(uri, 1, 0, "VrelProject");
    qmlRegisterType<GlentWindow>(uri, 1, 0, "GlentWindow");
    qmlRegisterType<Mnemo>(uri, 1, 0, "Mnemo");
    qmlRegisterType<TArc>(uri, 1, 0, "Tarc");
    qmlRegisterType<LabelsContainer>(uri, 1, 0, "LabelsContainer");
    qmlRegisterType<LabelControl>(uri, 1, 0, "LabelControl");
    qmlRegisterType<StatusControl>(uri, 1, 0, "StatusControl");
    qmlRegisterType<Charts::Chart>(uri, 1, 0, "VrelChart");
    qmlRegisterType<Charts::XAxis>(uri, 1, 0, "XAxis");
    qmlRegisterType<Charts::YAxis>(uri, 1, 0, "YAxis");
    qmlRegisterType<Logic::Gadjets::WidgetsArea>(uri, 1, 0, "WidgetsArea");
    qRegisterMetaType<QList<StatusControl *>>("StatusControlsList");
    qmlRegisterType<VrelLogo>(uri, 1, 0, "VrelLogo");
    // Interfaces: QML uses them as property types and for their enums; native code creates them.
    qmlRegisterUncreatableType<Logic::Controls::IEngineeringControl3D>(
        uri, 1, 0, "IEngineeringControl3D", QStringLiteral("scene controls are created by their objects"));
    qmlRegisterUncreatableType<ILocation>(uri, 1, 0, "Location",
                                          QStringLiteral("locations are created from the project"));
    qmlRegisterType<Logic::Controls::LCRainbow>(uri, 1, 0, "LCRainbow");
    qmlRegisterType<Logic::Controls::LCSatScale>(uri, 1, 0, "LCSatScale");
    qmlRegisterType<CameraViewer>(uri, 1, 0, "CameraViewer");
    qmlRegisterUncreatableType<Logic::Engineries::IEngineeringObject>(
        uri, 1, 0, "IEngineeringObject", QStringLiteral("engineering objects are created from the project"));
    qmlRegisterType<EngGroupManager>(uri, 1, 0, "EngGroupManager");
    qmlRegisterType<EngineryGroupMA>(uri, 1, 0, "EngineryGroup");
    qmlRegisterUncreatableType<EngGroupStates>(uri, 1, 0, "EngGroupStates",
                                               QStringLiteral("side-bar states come with their bars"));
    qmlRegisterAnonymousType<EngineryGroup>(uri, 1); // the type of the monopoly and of state requests
    qmlRegisterType<StringIdListModel>(uri, 1, 0, "StringIdListModel");
    qmlRegisterType<ExpandBar>(uri, 1, 0, "ExpandBar");
    qmlRegisterType<AwayProcessor>(uri, 1, 0, "AwayProcessor");
    // QML only needs the CURSOR_CFG constants; the settings object itself is the application's.
    qmlRegisterUncreatableType<CoreOptions>(uri, 1, 0, "CoreOptions",
                                            QStringLiteral("the settings object belongs to the application"));
    qmlRegisterType<StringIdListCell>(uri, 1, 0, "Itt");
}

void GlentApp::applyCommandLine(const CommandLine &commandLine)
{
    // The project source of this run only: it goes into the preferences' working state, which reaches
    // the settings file only if the user saves the preferences.
    if (!commandLine.projectFile().isEmpty()) {
        qDebug() << "Project file from the command line:" << commandLine.projectFile();
        view->global()->setProjectForThisRun(QStringLiteral("file"), commandLine.projectFile());
    } else if (commandLine.demo()) {
        qDebug() << "Demo building from the command line:" << commandLine.demo();
        view->global()->setProjectForThisRun(QStringLiteral("embedded"), commandLine.demoResource());
    }
    // A project link from the desktop waits in extUri for the coordinator, like one that arrives early.
    if (commandLine.link().isValid())
        openFromBrowser(commandLine.link());
}

void GlentApp::applyDemoPace(const QByteArray &pace, bool beforeView)
{
    if (pace == "paused") {
        // The simulated building holds still: no simulated readings and no walk-through.
        if (beforeView)
            options.setTempDemoUpdate(0);
        else
            view->awayProcessor()->lock(true);
    } else if (pace == "walk" && beforeView) {
        options.setAwayTimeout(WalkAfterMs);
    } else {
        return;
    }
    if (beforeView)
        qInfo().noquote() << "Demo pace:" << pace;
}

void GlentApp::applyWindowMode(const CommandLine &commandLine)
{
    Engine::GlentWindow *window = view->window();
    if (commandLine.windowed() && window) {
        window->setVisibility(QWindow::Windowed);
        window->resize(commandLine.windowSize());
    }
    if (!commandLine.screenshotPath().isEmpty() || commandLine.quitAfterFirstFrame())
        new StartupCapture(view, commandLine.screenshotPath(), commandLine.quitAfterFirstFrame(), this);
}

QString GlentApp::externalVCloudProjId() const
{
    return m_extUri.mid(31);
}

bool GlentApp::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        if (view)
            view->awayProcessor()->update();
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}

void GlentApp::onEnginePrepared()
{
    if (m_enginePrepared)
        return;
    m_enginePrepared = true;
    qDebug() << "GlentApp: scene ready";
    StartupTimings::mark("scene ready");
    // A link handed over before the scene was ready decides the first project.
    logic = new Logic::Logic(view, externalVCloudProjId(), std::exchange(m_preload, {}));
}

void GlentApp::openFromBrowser(const QUrl &url)
{
    if (url.isEmpty())
        return;
    m_extUri = url.toString();
    // Without a coordinator the URL waits in extUri for its start-up decision.
    if (auto *coordinator = qobject_cast<Logic::Logic *>(logic))
        coordinator->loadExternal(externalVCloudProjId());
}

} // namespace Vrel::Glent::System
