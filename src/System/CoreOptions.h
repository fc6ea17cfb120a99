#pragma once

#include "Logic/Static/Config.h"

#include <QSettings>
#include <QString>

namespace Vrel::Glent::System {

// The persistent settings of the application, bound to "glent.conf" (INI) in the user's configuration
// directory, plus a few run-time switches kept in memory only (loopback mode above all).
//
// The application object owns one; tools and tests construct their own. The constructor registers
// the instance so that GetCoreOptions() finds it; the destructor unregisters it.
//
// The file holds the controller password, so it is kept readable and writable by its owner only.
class CoreOptions : public QSettings
{
    Q_OBJECT
    Q_PROPERTY(bool loopback READ loopback WRITE setLoopback NOTIFY loopbackChanged)

public:
    enum CURSOR_CFG { CURSOR_UNDEFINED = 0, CURSOR_HIDDEN = 1, CURSOR_VISIBLE = 2 };
    Q_ENUM(CURSOR_CFG)

    // Reads "glent.conf" from the user's configuration directory.
    explicit CoreOptions(QObject *parent = nullptr);
    // Reads the given INI file instead (tools that keep their settings elsewhere).
    explicit CoreOptions(const QString &fileName, QObject *parent = nullptr);
    ~CoreOptions() override;

    // The live instance: the most recently constructed one that still exists, or null.
    static CoreOptions *instance();

    QString Lang() const { return m_lang; }
    QString Skin() const { return m_skin; }
    QString ProjectType() const { return m_projectType; }
    QString ProjectServerHost() const { return m_projectServerHost; }
    quint32 ProjectServerPort() const { return m_projectServerPort; }
    QString ProjectServerPassword() const { return m_projectServerPassword; }
    QString ProjectFile() const { return m_projectFile; }
    QString EmbeddedProject() const { return m_embeddedProject; }
    QString ProjectCloud() const { return m_projectCloud; }
    qint32 graphType() const { return m_graphType; }
    qint32 PanelIndex() const { return m_panelIndex; }
    CURSOR_CFG showCursor() const { return m_showCursor; }
    bool useAA() const { return m_useAA; }
    bool loopback() const { return m_loopback; }
    qint32 MSAA3D() const { return m_msaa3D; }
    unsigned AwayTimeout() const { return m_awayTimeout; }
    unsigned AwayStepTimeout() const { return m_awayStepTimeout; }
    unsigned TempDemoUpdate() const { return m_tempDemoUpdate; }
    QString Label() const { return m_config.label; }
    QString Package() const { return m_config.package; }
    QString Version() const { return m_config.version; }

    // Write-through setters: nothing happens when the value is unchanged; otherwise the member and
    // the key are written and the file is flushed (setPanelIndex signals instead of flushing).
    void setLang(const QString &v);
    void setSkin(const QString &v);
    void setProjectType(const QString &v);
    void setProjectServerHost(const QString &v);
    void setProjectServerPort(quint32 v);
    void setProjectServerPassword(const QString &v);
    void setProjectFile(const QString &v);
    void setEmbeddedProject(const QString &v);
    void setProjectCloud(const QString &v);
    void setGraphType(qint32 v);
    void setShowCursor(CURSOR_CFG v);
    void setUseAA(bool v);
    void setPanelIndex(qint32 v);

    // In-memory switches.
    void setLoopback(bool v);
    void setMSAA3D(qint32 v) { m_msaa3D = v; }
    void setAwayTimeout(unsigned v) { m_awayTimeout = v; }
    void setAwayStepTimeout(unsigned v) { m_awayStepTimeout = v; }
    void setTempDemoUpdate(unsigned v) { m_tempDemoUpdate = v; }

    // Default address of the controller when none is configured.
    static QString defaultServerHost();

signals:
    void volChanged();
    void muteChanged();
    void panelIndexChanged();
    void loopbackChanged();

public slots:
    void Sync() {}

private:
    void load();
    void store(const QString &key, const QVariant &value, bool flush = true);
    void protectFile();

    Logic::Static::Config m_config;
    qint32 m_panelIndex = -2;
    QString m_lang;
    QString m_skin;
    QString m_projectType;
    QString m_projectServerHost;
    quint32 m_projectServerPort = 55555;
    QString m_projectServerPassword;
    QString m_projectFile;
    QString m_embeddedProject;
    QString m_projectCloud;
    bool m_loopback = true;
    qint32 m_msaa3D = 2;
    unsigned m_awayTimeout = 300000;
    unsigned m_awayStepTimeout = 2500;
    unsigned m_tempDemoUpdate = 1000;
    CURSOR_CFG m_showCursor = CURSOR_VISIBLE;
    bool m_useAA = false;
    qint32 m_graphType = 0;
};

// The settings object of the running application (or tool/test). Never null: when nothing has
// constructed one yet, a process-wide instance reading the user's file is created on first use.
CoreOptions *GetCoreOptions();

} // namespace Vrel::Glent::System

namespace Vrel::Glent {
using System::GetCoreOptions;
} // namespace Vrel::Glent
