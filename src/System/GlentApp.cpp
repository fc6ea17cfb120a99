#include "System/GlentApp.h"

#include "Engine/AwayProcessor.h"
#include "Engine/ExpandBar.h"
#include "Engine/GlentWindow.h"
#include "Engine/Mnemo.h"
#include "Engine/QmlGlobal.h"
#include "Engine/VrelView.h"

#include <QDebug>
#include <QQmlContext>
#include <QtQml>

namespace Vrel::Glent::System {

GlentApp::GlentApp(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Glent"));
    qDebug() << "<< GlentApp initialisation started ...";

    registerTypes();

    view = new Engine::VrelView(this);
    connect(view, &Engine::VrelView::ready, this, &GlentApp::onEnginePrepared);
    view->rootContext()->setContextProperty(QStringLiteral("CoreOptions"), &options);
    view->load(QUrl(QStringLiteral("qrc:/main.qml")));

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
    delete view;
    view = nullptr;
}

void GlentApp::registerTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char *uri = "Glent";
    using namespace Vrel::Glent::Engine;

    // Meta-types: "Aspect" and "SPVrelProject" are registered here, first, with the scene model.

    // QML types, in this order. Those of later parts take their place in the list as they arrive.
    // "VrelProject"
    qmlRegisterType<GlentWindow>(uri, 1, 0, "GlentWindow");
    qmlRegisterType<Mnemo>(uri, 1, 0, "Mnemo");
    // "Tarc", "LabelsContainer", "LabelControl", "StatusControl", "VrelChart", "XAxis", "YAxis",
    // "WidgetsArea", then the meta-type "StatusControlsList", then "VrelLogo",
    // "IEngineeringControl3D", "Location", "LCRainbow", "LCSatScale", "CameraViewer",
    // "IEngineeringObject", "EngGroupManager", "EngineryGroup", "StringIdListModel"
    qmlRegisterType<ExpandBar>(uri, 1, 0, "ExpandBar");
    qmlRegisterType<AwayProcessor>(uri, 1, 0, "AwayProcessor");
    // QML only needs the CURSOR_CFG constants; the settings object itself is the application's.
    qmlRegisterUncreatableType<CoreOptions>(uri, 1, 0, "CoreOptions",
                                            QStringLiteral("the settings object belongs to the application"));
    // "Itt"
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
    // The coordinator is created here with the view once it exists; it picks up extUri() at start.
}

void GlentApp::openFromBrowser(const QUrl &url)
{
    if (url.isEmpty())
        return;
    m_extUri = url.toString();
    // With a coordinator running, it switches to the cloud project externalVCloudProjId(); without
    // one the URL waits in extUri for its start-up decision.
}

} // namespace Vrel::Glent::System
