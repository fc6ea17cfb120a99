#pragma once

#include "Engine/Render/IRenderOptions.h"
#include "Engine/Render/SkinObjects.h"
#include "System/CoreOptions.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QQuickItem;

namespace Vrel::Glent::Engine {

class VrelView;

// Global state of the QML screens, published as "Global": the preferences the settings screens edit
// (written back to the settings store by saveSettings()), developer flags and signals many items need.
// It is also the renderer's source of the anti-aliasing choice.
class QmlGlobal : public QObject, public IRenderOptions
{
    Q_OBJECT
    Q_PROPERTY(bool android READ android CONSTANT)
    Q_PROPERTY(bool ios READ ios CONSTANT)
    Q_PROPERTY(bool showKeys READ showKeys WRITE setShowKeys NOTIFY showKeysChanged)
    Q_PROPERTY(bool devMode READ devMode WRITE setDevMode NOTIFY devModeChanged)
    Q_PROPERTY(bool useAA READ useAA WRITE setUseAA NOTIFY useAAChanged)
    Q_PROPERTY(bool hasAA READ hasAA WRITE setHasAA NOTIFY hasAAChanged)
    Q_PROPERTY(Vrel::Glent::System::CoreOptions::CURSOR_CFG showCursor READ showCursor WRITE setShowCursor
                   NOTIFY showCursorChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY skinChanged)
    Q_PROPERTY(float ctrlsOpacity READ ctrlsOpacity WRITE setCtrlsOpacity NOTIFY ctrlsOpacityChanged)
    Q_PROPERTY(int graphType READ graphType WRITE setGraphType NOTIFY graphTypeChanged)
    // The centre bar currently open (CenterExpandBar.qml keeps it), null when none.
    Q_PROPERTY(QObject *cExpBar READ cExpBar WRITE setCExpBar NOTIFY cExpBarChanged)
    // Set while a gesture elsewhere must keep the scene from reacting.
    Q_PROPERTY(bool gestLock READ gestLock WRITE setGestLock NOTIFY gestLockChanged)
    // Whether a controller password is stored. The password itself is never readable from QML.
    Q_PROPERTY(
        bool projectServerPasswordSet READ projectServerPasswordSet NOTIFY projectServerPasswordSetChanged)

public:
    using CURSOR_CFG = System::CoreOptions::CURSOR_CFG;

    // The view is the parent; language and skin switches run through it.
    explicit QmlGlobal(VrelView *view);
    ~QmlGlobal() override;

    static QmlGlobal *instance();

    bool android() const { return false; }
    bool ios() const { return false; }
    bool showKeys() const { return m_showKeys; }
    bool devMode() const { return m_devMode; }
    bool useAA() const override { return m_useAA; }
    bool hasAA() const { return m_hasAA; }
    CURSOR_CFG showCursor() const { return m_showCursor; }
    QString language() const { return m_language; }
    QString skin() const { return m_skin; }
    float ctrlsOpacity() const { return m_ctrlsOpacity; }
    int graphType() const;
    QObject *cExpBar() const { return m_cExpBar; }
    bool gestLock() const { return m_gestLock; }

    void setShowKeys(bool b);
    void setDevMode(bool b);
    void setUseAA(bool b);
    void setHasAA(bool b);
    void setShowCursor(CURSOR_CFG cfg);
    void setLanguage(const QString &lang);
    void setSkin(const QString &url);
    void setCtrlsOpacity(float x);
    void setGraphType(int t);
    void setCExpBar(QObject *bar);
    void setGestLock(bool b);

    // From the render thread: queued to this object's thread as setHasAA.
    void reportHasAA(bool has) override;

    Q_INVOKABLE QString projectType() const { return m_projectType; }
    Q_INVOKABLE QString projectServerHost() const { return m_serverHost; }
    Q_INVOKABLE uint projectServerPort() const { return m_serverPort; }
    Q_INVOKABLE QString projectFile() const { return m_projectFile; }
    Q_INVOKABLE QString projectCloud() const { return m_projectCloud; }
    Q_INVOKABLE QString projectEmbedded() const { return m_embeddedProject; }
    Q_INVOKABLE bool fileExists(const QString &path) const;
    Q_INVOKABLE bool demo() const;

    Q_INVOKABLE void setProjectEmbedded(const QString &name);
    bool projectServerPasswordSet() const;

    // The controller password is write-only for the screens: a non-empty `password` replaces the
    // stored one, an empty one keeps it (the preferences show an empty field, never the stored
    // text). clearProjectServerPassword() removes it with the next setProjectServer() or saveSettings().
    // Every setter of a preference stores it at once: a power cut with the preferences open loses
    // nothing. setSkin() takes only a built-in skin that loads; setProjectFile() decodes a file URL.
    Q_INVOKABLE void setProjectServer(const QString &host, uint port, const QString &password);
    Q_INVOKABLE void clearProjectServerPassword();
    Q_INVOKABLE void setProjectFile(const QString &path);
    Q_INVOKABLE void setProjectCloud(const QString &url);
    Q_INVOKABLE void saveSettings();
    // A project named on the command line or by a browser link: shown in this run and never stored
    // (type is "embedded", "file" or "cloud"). The next project chosen in the preferences is stored
    // again as usual.
    void setProjectForThisRun(const QString &type, const QString &value);

    // Screen wake locks: nothing to hold on this platform.
    Q_INVOKABLE void sdfwLock() {}
    Q_INVOKABLE void fwLock() {}

signals:
    void showKeysChanged();
    void devModeChanged();
    void useAAChanged();
    void hasAAChanged();
    void showCursorChanged();
    void languageChanged();
    void skinChanged();
    void ctrlsOpacityChanged();
    void graphTypeChanged();
    void cExpBarChanged();
    void gestLockChanged();
    void projectSettingsChanged();
    void projectServerPasswordSetChanged();
    void beginLocChange();

private:
    VrelView *m_view;
    bool m_showKeys = false;
    bool m_devMode = false;
    bool m_hasAA = false;
    bool m_useAA;
    CURSOR_CFG m_showCursor;
    QString m_language;
    QString m_skin;
    float m_ctrlsOpacity = 1.0f;
    QString m_projectType;
    QString m_embeddedProject;
    QString m_projectFile;
    QString m_serverHost;
    uint m_serverPort;
    // A password change waiting for saveSettings(); the stored password stays in the settings store.
    enum class PasswordChange { Keep, Replace, Clear };
    PasswordChange m_passwordChange = PasswordChange::Keep;
    QString m_newServerPassword;
    QString m_projectCloud;
    // The project shown is for this run only: saveSettings() leaves the stored one alone.
    bool m_projectForThisRun = false;
    QPointer<QObject> m_cExpBar;
    bool m_gestLock = false;
};

} // namespace Vrel::Glent::Engine
