/*
 * Acts as the panel interface's QML engine. It creates the global QML objects and context
 * properties and loads the skin, language pack and UI settings. Once the root GlentWindow exists,
 * it looks up the named items that later calls drive. Many methods forward to one of those items
 * and do nothing while it is null, so calls made before onObjectCreated, or without that item,
 * have no effect. setProject releases the old project's buttons and gadgets before attaching the
 * new one. Bars are created from qrc QML files under the center bar container and released with
 * deleteLater.
 */
#include "Engine/Shell/VrelView.h"

#include "Engine/Input/LabelVisibility.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Render/SkinObjects.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/AwayProcessor.h"
#include "Engine/Shell/CenterBarReleaser.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentImageProvider.h"
#include "Engine/Shell/GlentUI.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/Labels/LabelsImageProvider.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/SkinCatalogue.h"
#include "Engine/Shell/RootViewSceneHost.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/VrelLogo.h"
#include "Logic/Engineries/IEngineeringObject.h"
#include "Logic/Gadjets/Widget.h"
#include "Logic/Gadjets/WidgetsArea.h"
#include "Media/Audio/VrelAudio.h"
#include "System/CoreOptions.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

namespace Vrel::Glent::Engine {

using System::CoreOptions;
using System::GetCoreOptions;

VrelView::VrelView(QObject *parent) : QQmlApplicationEngine(parent)
{
    m_awayProcessor = new AwayProcessor(this);
    m_audio = new Media::VrelAudio(this);
    // Without a sound device the panel runs silently; a sound that did not load is named.
    if (!m_audio->init())
        qInfo().noquote() << "no audio";
    else if (const QStringList silent = m_audio->silentTracks(); !silent.isEmpty())
        qWarning().noquote() << "audio incomplete, silent:" << silent.join(QStringLiteral(", "));
    else
        qInfo().noquote() << "audio ok";

    m_ui = new GlentUI(this);
    m_global = new QmlGlobal(this);
    new RootViewSceneHost(this);          // the scene's calls to the interface around it
    Logic::Bars::ISideBarHost::set(this); // side-bar bindings find their bars here

    // netConnected is polled once a second and also set once now, so it exists before any QML is
    // loaded.
    connect(&m_netTimer, &QTimer::timeout, this, &VrelView::networkAccessibleChanged);
    networkAccessibleChanged();
    m_netTimer.start(1000);

    connect(this, &QQmlApplicationEngine::objectCreated, this, &VrelView::onObjectCreated);
    connect(m_global, &QmlGlobal::showCursorChanged, this, &VrelView::showCursor);
    connect(GetCoreOptions(), &CoreOptions::loopbackChanged, this, &VrelView::demoChanged);

    // These run before any QML loads, so the cursor, demo and vrexConnected are already set when
    // bindings first read them. vrexConnected starts equal to the loopback option.
    showCursor();
    demoChanged();
    setVrexConnected(GetCoreOptions()->loopback());

    QQmlContext *ctx = rootContext();
    ctx->setContextProperty(QStringLiteral("ui"), m_ui);
    // project starts as a null context property, so bindings on it see null rather than an
    // undefined name until setProject runs.
    ctx->setContextProperty(QStringLiteral("project"), static_cast<QObject *>(nullptr));
    ctx->setContextProperty(QStringLiteral("Global"), m_global);
    ctx->setContextProperty(QStringLiteral("awayProcessor"), m_awayProcessor);
    ctx->setContextProperty(QStringLiteral("Audio"), m_audio);
    // The icons ("image://glent/..."); the engine owns the provider.
    m_imageProvider = new GlentImageProvider;
    addImageProvider(QStringLiteral("glent"), m_imageProvider);

    // Only a built-in skin is taken from the settings; the default one when that fails.
    const QString storedSkin = GetCoreOptions()->Skin();
    // isBuiltIn is checked first, so a stored URL outside the catalogue is never compiled at all.
    if (!SkinCatalogue::isBuiltIn(storedSkin) || !setSkin(storedSkin))
        setSkin(SkinCatalogue::defaultSkin());
    setLanguage(GetCoreOptions()->Lang());
    // This must come before the Labels provider is added, because the provider takes m_uiSettings
    // as it is at that moment.
    initUISettings();
    // The label clouds take their sizes from the UI settings of this moment.
    addImageProvider(QStringLiteral("Labels"), new LabelsImageProvider(m_uiSettings));
}

Media::VrelAudioBase *VrelView::audio()
{
    return m_audio;
}

VrelView::~VrelView()
{
    m_netTimer.stop();
    // The side-bar host is cleared only if it still points here, so a host registered by another
    // view stays set.
    if (Logic::Bars::ISideBarHost::get() == this)
        Logic::Bars::ISideBarHost::set(nullptr);
    // Root objects go first (QQmlApplicationEngine), the objects they bind to (globals, skin,
    // language pack, UI settings: children of this view) after them.
}

// Looks among the window's object children first, then among the content item's, and returns the
// first object of type T with that objectName. It returns null until the window exists.
template <typename T> T *VrelView::findItem(const char *name) const
{
    if (!m_window)
        return nullptr;
    const QString objectName = QString::fromLatin1(name);
    if (T *found = m_window->findChild<T *>(objectName))
        return found;
    return m_window->contentItem() ? m_window->contentItem()->findChild<T *>(objectName) : nullptr;
}

void VrelView::onObjectCreated(QObject *object, const QUrl &url)
{
    // Only the first created object is handled; once m_window is set, later loads are ignored. A
    // null object means the load failed.
    if (m_window || !object)
        return;
    const auto roots = rootObjects();
    // The first root object is preferred over the object just reported.
    m_window = qobject_cast<GlentWindow *>(roots.isEmpty() ? object : roots.first());
    if (!m_window) {
        qWarning() << "VrelView: the root object of" << url.toString() << "is not a GlentWindow";
        return;
    }
    // The view's hide(bool) is forwarded as the window's own hide(bool) signal.
    connect(this, SIGNAL(hide(bool)), m_window, SIGNAL(hide(bool)));

    m_mnemo = findItem<Mnemo>("Mnemo");
    if (m_mnemo) {
        rootContext()->setContextProperty(QStringLiteral("mnemo"), m_mnemo.data());
        connect(m_mnemo, &Mnemo::glReady, this, &VrelView::ready);
        connect(m_global, &QmlGlobal::useAAChanged, m_mnemo, &Mnemo::useAAChanged);
        // The skin was set in the constructor, before Mnemo existed, so it is applied to Mnemo
        // here once found.
        m_mnemo->updateSkin();
    }
    m_groupManager = findItem<EngGroupManager>("EngGroupManager");
    m_labels = findItem<LabelsContainer>("LabelsContainer");
    m_navigationBar = findItem<QQuickItem>("NavigationBar");
    m_statusBar = findItem<QQuickItem>("StatusBar");
    m_eventsBar = findItem<QQuickItem>("EventsBar");
    m_demoText = findItem<QQuickItem>("demoText");
    m_msgDlg = findItem<QQuickItem>("msgDlg");
    m_centerBarContainer = findItem<QQuickItem>("CenterBarContainer");
    if (m_centerBarContainer)
        rootContext()->setContextProperty(QStringLiteral("dynBarsContainer"), m_centerBarContainer.data());
    m_projectSettings = findItem<QQuickItem>("projectSettings");
    m_widgetsArea = findItem<Logic::Gadjets::WidgetsArea>("widgetsArea");
    m_progressBar = findItem<ExpandBar>("progressBar");
    m_logo = findItem<VrelLogo>("logo");
    if (m_logo)
        connect(this, &VrelView::skinChanged, m_logo, &VrelLogo::updatePictures);

    if (m_msgDlg)
        connect(m_msgDlg, SIGNAL(closed()), this, SIGNAL(messageClosed()));
    if (m_progressBar)
        connect(m_progressBar, SIGNAL(btnClosed()), this, SIGNAL(loadingCtrlClosed()));
    if (QQuickItem *doorBars = findItem<QQuickItem>("DoorBarsContainer"))
        connect(this, SIGNAL(doorEvent(int, int, QVariant)), doorBars, SIGNAL(doorEvent(int, int, QVariant)));
    connect(m_window, SIGNAL(showEngObj(QVariant)), this, SLOT(showEngObj(QVariant)));

    // Cover the screen: the window stays full screen (sized to the available area first, for window
    // managers that do not honour full screen).
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // The window is first sized to the available area, then made full screen, as the existing
        // comment on this block explains.
        const QRect area = screen->availableGeometry();
        m_window->resize(area.width(), area.height());
    }
    m_window->showFullScreen();
}

void VrelView::setVrexConnected(bool connected)
{
    rootContext()->setContextProperty(QStringLiteral("vrexConnected"), connected);
}

void VrelView::demoChanged()
{
    rootContext()->setContextProperty(QStringLiteral("demo"), GetCoreOptions()->loopback());
}

void VrelView::networkAccessibleChanged()
{
    const bool accessible = m_network.accessible();
    const QVariant current = rootContext()->contextProperty(QStringLiteral("netConnected"));
    // netConnected is written only on the first run or on a change, so QML bindings are not
    // re-evaluated every second.
    if (!current.isValid() || current.toBool() != accessible)
        rootContext()->setContextProperty(QStringLiteral("netConnected"), accessible);
}

void VrelView::showMessage(const QString &text)
{
    if (!m_msgDlg)
        return;
    m_msgDlg->setProperty("message", text);
    // Setting state to "expanded" opens the dialog. A second message while it is open replaces the
    // text shown.
    m_msgDlg->setProperty("state", QStringLiteral("expanded"));
}

void VrelView::clearMessages()
{
    if (m_eventsBar)
        QMetaObject::invokeMethod(m_eventsBar, "clear");
}

void VrelView::setProject(QSharedPointer<VrelProject> project)
{
    // The status buttons belong to the project's locations: the bar lets go of them first.
    setStatusButtons({});
    setSystemButtons({});
    if (m_project) {
        // clearGadjets runs while m_project still points to the old project, because it detaches
        // that project's current widgets.
        clearGadjets();
        m_project->detach();
    }
    m_project = project;
    // The scene's animations and gestures reach the project through the scene host.
    if (auto *host = dynamic_cast<RootViewSceneHost *>(ISceneHost::get()))
        host->setProject(m_project);
    rootContext()->setContextProperty(QStringLiteral("project"), static_cast<QObject *>(m_project.data()));
    if (m_mnemo)
        m_mnemo->setProject(m_project);
    if (m_project) {
        LabelVisibility::rebuild(*m_project);
        m_project->attach();
    }
    emit projectChanged();
}

void VrelView::resetProject()
{
    clearMessages();
    // The group manager is looked up again, so an EngGroupManager created after onObjectCreated is
    // picked up here.
    m_groupManager = findItem<EngGroupManager>("EngGroupManager");
    if (m_mnemo)
        m_mnemo->setWireframe(false);
    if (m_groupManager)
        m_groupManager->clearStates();
    clearLabels();
}

LabelsContainer *VrelView::labelsContainer() const
{
    return m_labels;
}

Logic::Gadjets::WidgetsArea *VrelView::widgetsArea() const
{
    return m_widgetsArea;
}

void VrelView::addLabel(Logic::Controls::IEngineeringControl3D *control)
{
    if (m_labels)
        m_labels->addLabel(control);
}

void VrelView::clearLabels()
{
    if (m_labels)
        m_labels->clearLabels();
}

void VrelView::showWidgets(QVector<QSharedPointer<Logic::Gadjets::Widget>> &widgets)
{
    if (m_widgetsArea)
        m_widgetsArea->setGadjets(widgets);
}

void VrelView::showWidgets(const QVector<QSharedPointer<ISceneWidget>> &widgets)
{
    QVector<QSharedPointer<Logic::Gadjets::Widget>> dashboard;
    for (const QSharedPointer<ISceneWidget> &w : widgets) {
        // Scene widgets that are not Gadjets widgets are skipped. If none qualify, an empty list
        // is passed on.
        if (auto widget = qSharedPointerObjectCast<Logic::Gadjets::Widget>(w))
            dashboard.append(widget);
    }
    showWidgets(dashboard);
}

void VrelView::clearGadjets()
{
    if (m_project) {
        for (const QSharedPointer<ISceneWidget> &w : m_project->currentWidgets()) {
            if (w)
                w->detach();
        }
    }
    if (m_widgetsArea)
        m_widgetsArea->clearGadjets();
}

EngGroupManager *VrelView::groupManager() const
{
    return m_groupManager;
}

void VrelView::collapse(float t)
{
    if (m_groupManager)
        m_groupManager->collapse(t);
    // Navigation opacity is the complement of t: t = 0.25 leaves it at 0.75.
    if (m_project)
        m_project->setNavOpacity(1.0f - t);
}

QObject *VrelView::sideBar(const QString &name) const
{
    return m_groupManager ? m_groupManager->sideBarByName(name) : nullptr;
}

void VrelView::addMessage(Logic::Engineries::IEngineeringObject *object, const QString &key,
                          const QDateTime &date)
{
    if (m_eventsBar)
        QMetaObject::invokeMethod(m_eventsBar, "addMessage",
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject *>(object))),
                                  Q_ARG(QVariant, QVariant(key)), Q_ARG(QVariant, QVariant(date)));
}

void VrelView::requestRedraw()
{
    if (m_mnemo)
        m_mnemo->Update();
}

void VrelView::delMessage(Logic::Engineries::IEngineeringObject *object)
{
    if (m_eventsBar)
        QMetaObject::invokeMethod(m_eventsBar, "delMessage",
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject *>(object))));
}

void VrelView::showDemo(bool show)
{
    if (m_demoText)
        QMetaObject::invokeMethod(m_demoText, "showDemo", Q_ARG(QVariant, QVariant(show)));
}

void VrelView::showCursor()
{
    const QCursor cursor(GetCoreOptions()->showCursor() == CoreOptions::CURSOR_VISIBLE ? Qt::ArrowCursor
                                                                                       : Qt::BlankCursor);
    // setOverrideCursor pushes onto Qt's override stack. Changing the top entry instead keeps
    // repeated calls to one override.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

QObject *VrelView::createFromFile(const QUrl &url, const char *what)
{
    QQmlComponent component(this, url);
    if (!component.isReady()) {
        qDebug() << what << url.toString() << "failed:" << component.errorString();
        return nullptr;
    }
    QObject *object = component.create(rootContext());
    if (!object) {
        qDebug() << what << url.toString() << "failed:" << component.errorString();
        return nullptr;
    }
    // CppOwnership stops the QML garbage collector from deleting an object the caller keeps, so
    // the caller must free it.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

void VrelView::setLanguage(const QString &lang)
{
    // lang "de" gives qrc:/Language/DEData.qml. With showKeys, Base.qml is loaded instead, but
    // this path still supplies the locale.
    const QString packFile = QStringLiteral("qrc:/Language/") + lang.toUpper() + QStringLiteral("Data.qml");
    const bool showKeys = m_global && m_global->showKeys();

    QObject *pack =
        createFromFile(QUrl(showKeys ? QStringLiteral("qrc:/Language/Base.qml") : packFile), "language pack");
    QObject *localeSource = nullptr;
    // A language without its own pack falls back to ENData.qml; "en" itself gets no second try.
    if (!pack && !showKeys && lang != QLatin1String("en")) {
        // A language without a pack of its own shows English rather than no texts at all.
        pack = createFromFile(QUrl(QStringLiteral("qrc:/Language/ENData.qml")), "language pack");
    }
    if (!pack) {
        qWarning() << "VrelView: no language pack for" << lang;
        return;
    }
    pack->setParent(this);

    QString localeName;
    // With keys shown, the locale still comes from the real pack, which is loaded only to read its
    // locale property and then deleted.
    if (showKeys) {
        localeSource = createFromFile(QUrl(packFile), "language pack");
        if (localeSource) {
            localeName = localeSource->property("locale").toString();
            localeSource->deleteLater();
        }
    } else {
        localeName = pack->property("locale").toString();
    }
    // A pack without a locale property, or with an empty one, sets en_EN as the default QLocale.
    const QLocale locale(localeName.isEmpty() ? QStringLiteral("en_EN") : localeName);
    QLocale::setDefault(locale);

    // The new pack is published before the old one is deleted, so Langpack never points at a
    // deleted object.
    QObject *previous = m_langpack;
    m_langpack = pack;
    rootContext()->setContextProperty(QStringLiteral("currentLocale"), locale);
    rootContext()->setContextProperty(QStringLiteral("Langpack"), pack);
    delete previous;
}

bool VrelView::setSkin(const QString &url)
{
    QQmlComponent component(this, QUrl(url));
    if (!component.isReady()) {
        qDebug() << "skin" << url << "failed:" << component.errorString();
        return false;
    }
    QObject *skinObject = component.create(rootContext());
    if (!skinObject) {
        qDebug() << "skin" << url << "failed:" << component.errorString();
        return false;
    }
    // The skin is owned by the view through its parent, not by the QML collector.
    QQmlEngine::setObjectOwnership(skinObject, QQmlEngine::CppOwnership);
    skinObject->setParent(this);
    QObject *previous = skinSettings();
    setSkinSettings(skinObject);
    if (m_mnemo)
        m_mnemo->updateSkin();
    rootContext()->setContextProperty(QStringLiteral("Skin"), skinObject);
    // The check guards against deleting the skin that was just installed. The old skin is deleted
    // only after Skin points to the new one.
    if (previous && previous != skinObject)
        delete previous;
    // The icons take the new colours before skinChanged, so the logo's re-render on that signal
    // already uses them.
    if (m_imageProvider)
        m_imageProvider->updateKeys(skinObject);
    emit skinChanged();
    return true;
}

void VrelView::scaleFactors(double H, float &g, float &f)
{
    // H is the screen height in millimetres. Both factors are piecewise linear and continuous: at
    // 60 g = 0.55 and f = 0.75; at 128 both are 1.0; at 260 they reach the cap of 1.7 and 1.15.
    if (H <= 60) {
        g = float(0.009166667 * H);
        f = float(0.0125 * H);
    } else if (H <= 128) {
        // H = 100 gives g = 0.55 + 0.0066176467*40 ≈ 0.8147 and f = 0.75 + 0.0036764706*40 ≈
        // 0.8971.
        g = float(0.55 + 0.0066176467 * (H - 60));
        f = float(0.75 + 0.0036764706 * (H - 60));
    } else if (H <= 260) {
        g = float(1 + 0.005303031 * (H - 128));
        f = float(1 + 0.0011363635 * (H - 128));
    } else {
        g = 1.7f;
        f = 1.15f;
    }
}

void VrelView::initUISettings()
{
    QQmlComponent component(this, QUrl(QStringLiteral("qrc:/UiSettings.qml")));
    if (!component.isReady())
        qDebug() << "failed to load UiSettings.qml: " << component.errorString();
    QObject *settings = component.create(rootContext());
    if (!settings) {
        qDebug() << "failed to load UiSettings.qml: " << component.errorString();
        return;
    }
    QQmlEngine::setObjectOwnership(settings, QQmlEngine::CppOwnership);
    settings->setParent(this);
    // Any earlier settings object is deleted before being replaced, so calling this again does not
    // leave two alive.
    delete m_uiSettings;
    m_uiSettings = settings;
    setUISettings(settings);

    double H = 0;
    double P = 0;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // QScreen::physicalSize is in millimetres, and P is the height in pixels.
        H = screen->physicalSize().height();
        P = screen->size().height();
        // A screen that reports no physical size: derive it from its resolution, so the scale stays
        // finite.
        if (H <= 0 && screen->physicalDotsPerInchY() > 0)
            H = P / screen->physicalDotsPerInchY() * 25.4;
    }
    float g = 1.0f;
    float f = 1.0f;
    double geoScale = 1.0;
    if (H > 0 && P > 0) {
        scaleFactors(H, g, f);
        // A 1080 px, 100 mm tall screen gives g ≈ 0.8147 and geoScale = 0.0851*1080/100*0.8147 ≈
        // 0.749.
        geoScale = 0.0851 * P / H * double(g);
    } else {
        qWarning() << "VrelView: the screen reports no physical size; UI scale 1";
    }
    settings->setProperty("fontScale", double(f));
    settings->setProperty("geoScale", geoScale);
    rootContext()->setContextProperty(QStringLiteral("uiSettings"), settings);
}

QString VrelView::langString(const char *key) const
{
    if (!m_langpack)
        return QString::fromLatin1(key);
    const QVariant v = m_langpack->property(key);
    // A key the language pack lacks is shown as the key itself.
    return v.isValid() ? v.toString() : QString::fromLatin1(key);
}

QObject *VrelView::createRootObject(const QString &name)
{
    // The container is made visible whenever a bar is created.
    if (m_centerBarContainer)
        m_centerBarContainer->setVisible(true);
    // The name maps directly to a resource: "PreferencesBar" loads qrc:/PreferencesBar.qml.
    QQmlComponent component(this, QUrl(QStringLiteral("qrc:/%1.qml").arg(name)));
    qDebug() << "bar" << name << component.errorString();
    QObject *object = component.isReady() ? component.create(rootContext()) : nullptr;
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

void VrelView::releaseWhenClosed(QQuickItem *bar)
{
    // Only items that declare a closed() signal get a CenterBarReleaser attached; any other bar
    // stays until releaseBar is called.
    if (bar->metaObject()->indexOfSignal("closed()") >= 0)
        new CenterBarReleaser(bar);
}

QQuickItem *VrelView::createBar(const QString &name)
{
    QObject *object = createRootObject(name);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        // An object of the wrong type is deleted here. With CppOwnership set, nothing else would
        // free it.
        delete object;
        return nullptr;
    }
    item->setParentItem(m_centerBarContainer);
    releaseWhenClosed(item);
    return item;
}

ExpandBar *VrelView::createExpandBar(const QString &name)
{
    QObject *object = createRootObject(name);
    auto *bar = qobject_cast<ExpandBar *>(object);
    if (!bar) {
        delete object;
        return nullptr;
    }
    bar->setParentItem(m_centerBarContainer);
    releaseWhenClosed(bar);
    return bar;
}

void VrelView::releaseBar(QQuickItem *bar)
{
    if (bar)
        bar->deleteLater();
}

void VrelView::releaseBar(ExpandBar *bar)
{
    if (bar)
        bar->deleteLater();
}

void VrelView::showGraph(QObject *source)
{
    if (source)
        emit graphRequested(source);
}

void VrelView::showProgressbar(bool show, const QString &message)
{
    if (!m_progressBar) {
        // This is created on demand when the window had no progressBar item. Its releaser is then
        // deleted so that closing the bar does not dispose of it.
        m_progressBar = createExpandBar(QStringLiteral("LoadingCltr"));
        if (!m_progressBar)
            return;
        connect(m_progressBar, SIGNAL(btnClosed()), this, SIGNAL(loadingCtrlClosed()));
        // The view's own loading indicator opens and closes for every load: it is kept.
        delete m_progressBar->findChild<CenterBarReleaser *>(QString(), Qt::FindDirectChildrenOnly);
    }
    if (show) {
        m_progressBar->open();
        return;
    }
    if (!message.isEmpty() && m_msgDlg) {
        // Given a message, the dialog's text and the bar's switchTarget are set before closing;
        // without one, the bar only closes.
        m_progressBar->setProperty("switchTarget", QVariant::fromValue<QQuickItem *>(m_msgDlg.data()));
        m_msgDlg->setProperty("message", message);
    }
    m_progressBar->close();
}

void VrelView::showEngObj(const QVariant &obj)
{
    // Only objects that are IEngineeringObject are forwarded, as their devId converted to uint.
    if (auto *object = qobject_cast<Logic::Engineries::IEngineeringObject *>(obj.value<QObject *>()))
        emit showEngObj(uint(object->devId()));
}

void VrelView::setItemProperty(QQuickItem *item, const char *name, const QVariant &value)
{
    // A null item is ignored, so the navigation and status setters do nothing before the window's
    // items are found.
    if (item)
        item->setProperty(name, value);
}

void VrelView::setNavNodes(const QList<QVariant> &nodes)
{
    setItemProperty(m_navigationBar, "nodes", QVariant(nodes));
}

void VrelView::setHasAspect(bool has)
{
    setItemProperty(m_navigationBar, "hasAspects", has);
}

void VrelView::setStatusButtons(const QList<QVariant> &buttons)
{
    setItemProperty(m_statusBar, "statusControls", QVariant(buttons));
}

void VrelView::setSystemButtons(const QList<QVariant> &buttons)
{
    setItemProperty(m_statusBar, "systemControls", QVariant(buttons));
}

QObject *VrelView::navigationBar() const
{
    return m_navigationBar;
}

QObject *VrelView::skin() const
{
    return skinSettings();
}

} // namespace Vrel::Glent::Engine
