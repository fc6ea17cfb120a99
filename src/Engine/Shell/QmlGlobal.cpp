/*
 * Holds the preferences and UI flags that QML reads. The constructor seeds them from the core
 * options store and registers the object as the global instance and as the render options source;
 * the destructor unregisters it only if it is still registered. Preference setters update their
 * member, write back through saveSettings() and emit their signal. The project setters also record
 * the project type, and setProjectForThisRun() switches the project without storing it. A server
 * password change waits in m_passwordChange until saveSettings() applies it.
 */
#include "Engine/Shell/QmlGlobal.h"

#include "Engine/Shell/SkinCatalogue.h"
#include "Engine/Shell/VrelView.h"

#include <QDebug>
#include <QFile>
#include <QUrl>

namespace Vrel::Glent::Engine {

using System::CoreOptions;
using System::GetCoreOptions;

namespace {
QmlGlobal *g_instance =
    nullptr; // global: controls read the ui state (opacity, skin colours) without a handle
}

QmlGlobal::QmlGlobal(VrelView *view) : QObject(view), m_view(view)
{
    const CoreOptions *o = GetCoreOptions();
    m_useAA = o->useAA();
    m_showCursor = o->showCursor();
    m_language = o->Lang();
    // A stored skin that is not built in falls back to the default, so the value the view gets is
    // always a built-in one.
    m_skin = SkinCatalogue::isBuiltIn(o->Skin()) ? o->Skin() : SkinCatalogue::defaultSkin();
    m_projectType = o->ProjectType();
    m_embeddedProject = o->EmbeddedProject();
    m_projectFile = o->ProjectFile();
    m_serverHost = o->ProjectServerHost();
    m_serverPort = o->ProjectServerPort();
    m_projectCloud = o->ProjectCloud();
    g_instance = this;
    IRenderOptions::set(this);
}

QmlGlobal::~QmlGlobal()
{
    // Another instance may have registered since; clearing only our own registration leaves that
    // one in place.
    if (IRenderOptions::get() == this)
        IRenderOptions::set(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

QmlGlobal *QmlGlobal::instance()
{
    return g_instance;
}

int QmlGlobal::graphType() const
{
    return GetCoreOptions()->graphType();
}

void QmlGlobal::setShowKeys(bool b)
{
    if (b == m_showKeys)
        return;
    m_showKeys = b;
    emit showKeysChanged();
    // After the flag changes, the language switch is run again through the view with the current
    // language.
    if (m_view)
        m_view->setLanguage(m_language);
}

void QmlGlobal::setDevMode(bool b)
{
    if (b == m_devMode)
        return;
    m_devMode = b;
    emit devModeChanged();
    // Leaving developer mode also turns keys off; entering it leaves them as they were.
    if (!b)
        setShowKeys(false);
}

void QmlGlobal::setUseAA(bool b)
{
    if (b == m_useAA)
        return;
    m_useAA = b;
    saveSettings();
    emit useAAChanged();
}

void QmlGlobal::reportHasAA(bool has)
{
    // Queued, so setHasAA and its signal run on this object's thread rather than the caller's.
    QMetaObject::invokeMethod(
        this, [this, has] { setHasAA(has); }, Qt::QueuedConnection);
}

void QmlGlobal::setHasAA(bool b)
{
    if (b == m_hasAA)
        return;
    m_hasAA = b;
    emit hasAAChanged();
}

void QmlGlobal::setShowCursor(CURSOR_CFG cfg)
{
    // There is no equality check: every call writes through to the options store and emits the
    // signal.
    m_showCursor = cfg;
    GetCoreOptions()->setShowCursor(cfg);
    emit showCursorChanged();
}

void QmlGlobal::setLanguage(const QString &lang)
{
    m_language = lang;
    if (m_view)
        m_view->setLanguage(lang);
    saveSettings();
    emit languageChanged();
}

void QmlGlobal::setSkin(const QString &url)
{
    // Only the built-in skins, and only one that loaded, is kept and stored: the next start must find
    // a skin that works.
    if (!SkinCatalogue::isBuiltIn(url)) {
        qWarning() << "Skin refused (not a built-in skin):" << url;
        return;
    }
    // Without a view, a built-in skin is accepted with no load check.
    if (m_view && !m_view->setSkin(url))
        return;
    m_skin = url;
    saveSettings();
    emit skinChanged();
}

void QmlGlobal::setCtrlsOpacity(float x)
{
    if (x == m_ctrlsOpacity)
        return;
    m_ctrlsOpacity = x;
    emit ctrlsOpacityChanged();
}

void QmlGlobal::setGraphType(int t)
{
    // The value lives only in the options store; there is no member to keep in step.
    if (t == GetCoreOptions()->graphType())
        return;
    GetCoreOptions()->setGraphType(t);
    emit graphTypeChanged();
}

void QmlGlobal::setCExpBar(QObject *bar)
{
    if (bar == m_cExpBar)
        return;
    m_cExpBar = bar;
    emit cExpBarChanged();
}

void QmlGlobal::setGestLock(bool b)
{
    if (b == m_gestLock)
        return;
    m_gestLock = b;
    emit gestLockChanged();
}

bool QmlGlobal::projectServerPasswordSet() const
{
    return !GetCoreOptions()->ProjectServerPassword().isEmpty();
}

bool QmlGlobal::fileExists(const QString &path) const
{
    return QFile::exists(path);
}

bool QmlGlobal::demo() const
{
    return GetCoreOptions()->loopback();
}

void QmlGlobal::setProjectEmbedded(const QString &name)
{
    m_projectType = QStringLiteral("embedded");
    m_embeddedProject = name;
    m_projectForThisRun = false;
    saveSettings();
    emit projectSettingsChanged();
}

void QmlGlobal::setProjectServer(const QString &host, uint port, const QString &password)
{
    m_serverHost = host;
    m_serverPort = port;
    // An empty password leaves any pending change as it was, so a Clear requested earlier still
    // applies in saveSettings().
    if (!password.isEmpty()) {
        m_passwordChange = PasswordChange::Replace;
        m_newServerPassword = password;
    }
    m_projectType = QStringLiteral("server");
    m_projectForThisRun = false;
    saveSettings();
    emit projectSettingsChanged();
}

void QmlGlobal::clearProjectServerPassword()
{
    m_passwordChange = PasswordChange::Clear;
    m_newServerPassword.clear();
}

void QmlGlobal::setProjectFile(const QString &path)
{
    // A URL (what a file list hands over) is decoded, so names with spaces or non-Latin letters load;
    // anything else is taken as a local path.
    const QUrl url(path);
    m_projectFile = url.isLocalFile() ? url.toLocalFile() : path;
    m_projectType = QStringLiteral("file");
    m_projectForThisRun = false;
    saveSettings();
    emit projectSettingsChanged();
}

void QmlGlobal::setProjectCloud(const QString &url)
{
    m_projectCloud = url;
    m_projectType = QStringLiteral("cloud");
    m_projectForThisRun = false;
    saveSettings();
    emit projectSettingsChanged();
}

void QmlGlobal::setProjectForThisRun(const QString &type, const QString &value)
{
    if (type == QLatin1String("embedded")) {
        m_embeddedProject = value;
    } else if (type == QLatin1String("file")) {
        const QUrl url(value);
        m_projectFile = url.isLocalFile() ? url.toLocalFile() : value;
    } else if (type == QLatin1String("cloud")) {
        m_projectCloud = value;
    } else {
        qWarning() << "Unknown project type for this run:" << type;
        return;
    }
    m_projectType = type;
    // Nothing is saved here; the flag makes saveSettings() skip the project part until a
    // preferences setter clears it.
    m_projectForThisRun = true;
    emit projectSettingsChanged();
}

void QmlGlobal::saveSettings()
{
    CoreOptions *o = GetCoreOptions();
    // known decides whether the project type is written; it is false for a this-run project and
    // for an unrecognised type.
    bool known = !m_projectForThisRun;
    if (m_projectForThisRun) {
        // The stored project stays the one chosen in the preferences.
    } else if (m_projectType == QLatin1String("embedded")) {
        o->setEmbeddedProject(m_embeddedProject);
    } else if (m_projectType == QLatin1String("server")) {
        o->setProjectServerHost(m_serverHost);
        o->setProjectServerPort(m_serverPort);
        if (m_passwordChange != PasswordChange::Keep) {
            // The signal fires only when the stored password goes from set to unset or back, not
            // when one password replaces another.
            const bool wasSet = projectServerPasswordSet();
            o->setProjectServerPassword(m_passwordChange == PasswordChange::Replace ? m_newServerPassword
                                                                                    : QString());
            m_passwordChange = PasswordChange::Keep;
            m_newServerPassword.clear();
            if (projectServerPasswordSet() != wasSet)
                emit projectServerPasswordSetChanged();
        }
    } else if (m_projectType == QLatin1String("file")) {
        o->setProjectFile(m_projectFile);
    } else if (m_projectType == QLatin1String("cloud")) {
        o->setProjectCloud(m_projectCloud);
    } else {
        known = false;
    }
    if (known)
        o->setProjectType(m_projectType);
    // The general preferences are written on every call, even while the project is for this run
    // only.
    o->setLang(m_language);
    o->setSkin(m_skin);
    o->setShowCursor(m_showCursor);
    o->setUseAA(m_useAA);
}

} // namespace Vrel::Glent::Engine
