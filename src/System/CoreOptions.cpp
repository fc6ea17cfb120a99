/*
 * Binds the application's settings to an INI file. The constructor sets up the static config,
 * narrows the file's permissions, reads every key into members with defaults, and then registers
 * the object in a process-wide list. Each setter compares the new value, updates its member and
 * writes through store(). store() creates a missing file owner-only before the first setValue and
 * normally syncs at once. instance() returns the newest registered object, and GetCoreOptions()
 * falls back to a lazily built default-file instance when the list is empty.
 */
#include "System/CoreOptions.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Vrel::Glent::System {

namespace {

// Live instances, newest last. Only touched from the thread that owns the application.
std::vector<CoreOptions *> &liveInstances()
{
    // The destructor removes entries by pointer, so the list holds only live objects. instance()
    // reads its back.
    static std::vector<CoreOptions *> list; // global: GetCoreOptions() serves every layer without a handle
    return list;
}

QString defaultFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation))
        .filePath(QStringLiteral("glent.conf"));
}

const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

// Delegates so the default path is computed before the QSettings base is built with it.
CoreOptions::CoreOptions(QObject *parent) : CoreOptions(defaultFileName(), parent) {}

CoreOptions::CoreOptions(const QString &fileName, QObject *parent)
    : QSettings(fileName, QSettings::IniFormat, parent)
{
    qDebug() << "glent.conf path:" << fileName;
    m_config.Setup();
    // Permissions are narrowed before any read. Registration comes last, so a listed object
    // already holds its loaded values.
    protectFile();
    load();
    liveInstances().push_back(this);
}

CoreOptions::~CoreOptions()
{
    auto &list = liveInstances();
    // Only the first match is erased. Example: construct A, then B, then destroy B, and instance()
    // returns A again.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == this) {
            list.erase(it);
            break;
        }
    }
}

CoreOptions *CoreOptions::instance()
{
    const auto &list = liveInstances();
    // Returns null when no instance exists; GetCoreOptions() handles that case.
    return list.empty() ? nullptr : list.back();
}

QString CoreOptions::defaultServerHost()
{
    return QStringLiteral("192.168.1.100");
}

void CoreOptions::load()
{
    // Read in a fixed order; every value is converted to the member's type (non-numeric text in a
    // numeric key reads as 0).
    m_lang = value(QStringLiteral("Language"), QStringLiteral("en")).toString();
    m_skin = value(QStringLiteral("Skin"), QStringLiteral("qrc:/Skins/DefaultData.qml")).toString();
    m_projectType = value(QStringLiteral("ProjectType"), QStringLiteral("embedded")).toString();
    m_useAA = value(QStringLiteral("useAA"), false).toBool();
    // The key is stored as a plain int and cast straight to the enum; the default is
    // CURSOR_VISIBLE (2).
    m_showCursor =
        static_cast<CURSOR_CFG>(value(QStringLiteral("Video/ShowCursor"), int(CURSOR_VISIBLE)).toInt());
    m_projectServerHost = value(QStringLiteral("ProjectServerHost"), defaultServerHost()).toString();
    // The default is text, so it goes through toUInt like a stored value; non-numeric text gives
    // port 0.
    m_projectServerPort = value(QStringLiteral("ProjectServerPort"), QStringLiteral("55555")).toUInt();
    m_projectServerPassword = value(QStringLiteral("ProjectServerPassword"), QString()).toString();
    m_projectFile = value(QStringLiteral("ProjectFile"), QString()).toString();
    m_embeddedProject =
        value(QStringLiteral("EmbeddedProject"), QStringLiteral("://Embedded/Project1")).toString();
    m_projectCloud = value(QStringLiteral("ProjectCloudUrl"), QStringLiteral("0000-0000-0000")).toString();
    m_graphType = value(QStringLiteral("GraphType"), 0).toInt();
    // Matches the member's initializer, so an absent key leaves -2.
    m_panelIndex = value(QStringLiteral("PanelIndex"), -2).toInt();
}

// Keeps the file private to its owner: an existing file is narrowed to 0600; before the first write a
// missing file is created 0600, so the atomic rewrite of the settings keeps that mode (a rewrite
// preserves the permissions of the file it replaces).
void CoreOptions::protectFile()
{
    const QString path = fileName();
    if (!QFileInfo::exists(path))
        return;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Acts only when a group or other bit is set. Example: a 0644 file has ReadGroup and becomes
    // 0600, while a 0600 file is left untouched.
    if ((QFile::permissions(path) & others) && !QFile::setPermissions(path, OwnerOnly))
        qWarning() << "glent.conf: cannot restrict the permissions of" << path;
}

void CoreOptions::store(const QString &key, const QVariant &v, bool flush)
{
    const QString path = fileName();
    if (!QFileInfo::exists(path)) {
        // The configuration directory may not exist yet on a first run.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray native = QFile::encodeName(path);
        // O_EXCL leaves any file created meanwhile untouched. The descriptor is closed at once,
        // because only the file's creation mode matters here.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0)
            ::close(fd);
    }
    setValue(key, v);
    // With flush false, the value stays in the QSettings cache until a later sync or destruction
    // writes it.
    if (flush) {
        sync();
        if (status() != QSettings::NoError)
            qWarning() << "glent.conf: cannot write" << path;
    }
}

void CoreOptions::setLang(const QString &v)
{
    if (v == m_lang)
        return;
    m_lang = v;
    store(QStringLiteral("Language"), v);
}

void CoreOptions::setSkin(const QString &v)
{
    if (v == m_skin)
        return;
    m_skin = v;
    store(QStringLiteral("Skin"), v);
}

void CoreOptions::setProjectType(const QString &v)
{
    if (v == m_projectType)
        return;
    m_projectType = v;
    store(QStringLiteral("ProjectType"), v);
}

void CoreOptions::setProjectServerHost(const QString &v)
{
    if (v == m_projectServerHost)
        return;
    m_projectServerHost = v;
    store(QStringLiteral("ProjectServerHost"), v);
}

void CoreOptions::setProjectServerPort(quint32 v)
{
    if (v == m_projectServerPort)
        return;
    m_projectServerPort = v;
    store(QStringLiteral("ProjectServerPort"), v);
}

void CoreOptions::setProjectServerPassword(const QString &v)
{
    if (v == m_projectServerPassword)
        return;
    m_projectServerPassword = v;
    store(QStringLiteral("ProjectServerPassword"), v);
}

void CoreOptions::setProjectFile(const QString &v)
{
    if (v == m_projectFile)
        return;
    m_projectFile = v;
    store(QStringLiteral("ProjectFile"), v);
}

void CoreOptions::setEmbeddedProject(const QString &v)
{
    if (v == m_embeddedProject)
        return;
    m_embeddedProject = v;
    store(QStringLiteral("EmbeddedProject"), v);
}

void CoreOptions::setProjectCloud(const QString &v)
{
    if (v == m_projectCloud)
        return;
    m_projectCloud = v;
    store(QStringLiteral("ProjectCloudUrl"), v);
}

void CoreOptions::setGraphType(qint32 v)
{
    if (v == m_graphType)
        return;
    m_graphType = v;
    store(QStringLiteral("GraphType"), v);
}

void CoreOptions::setShowCursor(CURSOR_CFG v)
{
    if (v == m_showCursor)
        return;
    m_showCursor = v;
    store(QStringLiteral("Video/ShowCursor"), int(v));
}

void CoreOptions::setUseAA(bool v)
{
    if (v == m_useAA)
        return;
    m_useAA = v;
    store(QStringLiteral("useAA"), v);
}

void CoreOptions::setPanelIndex(qint32 v)
{
    if (v == m_panelIndex)
        return;
    m_panelIndex = v;
    // The panel index is written without a sync, and the change is announced by signal.
    store(QStringLiteral("PanelIndex"), v, false);
    emit panelIndexChanged();
}

void CoreOptions::setLoopback(bool v)
{
    // This value is not stored, and the signal is emitted even when the value is unchanged.
    m_loopback = v;
    emit loopbackChanged();
}

CoreOptions *GetCoreOptions()
{
    // A constructed instance always wins, so tools and tests that build their own never reach the
    // fallback.
    if (CoreOptions *live = CoreOptions::instance())
        return live;
    // Nothing constructed one (a tool or test that forgot to): serve a process-wide instance rather
    // than a null pointer.
    static std::unique_ptr<CoreOptions> fallback; // global: see above
    if (!fallback) {
        qWarning() << "GetCoreOptions: no settings object was created; using the user's glent.conf";
        // Constructing the fallback registers it in the live list, so instance() returns it from
        // then on until a newer object is constructed.
        fallback = std::make_unique<CoreOptions>();
    }
    return fallback.get();
}

} // namespace Vrel::Glent::System
