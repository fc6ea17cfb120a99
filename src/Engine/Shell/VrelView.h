#pragma once

#include "Engine/Item/Mnemo.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/VrelLogo.h"
#include "Logic/Bars/ISideBarHost.h"
#include "Logic/Engineries/IObjectHost.h"
#include "System/NetworkWatcher.h"

#include <QDateTime>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSharedPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <memory>

namespace Vrel::Glent::Logic::Engineries {
class IEngineeringObject;
}
namespace Vrel::Glent::Media {
class VrelAudio;
}
namespace Vrel::Glent::Logic::Gadjets {
class Widget;
class WidgetsArea;
} // namespace Vrel::Glent::Logic::Gadjets

namespace Vrel::Glent::Engine {

class AwayProcessor;
class EngGroupManager;
class GlentImageProvider;
class GlentUI;
class ISceneWidget;
class LabelsContainer;
class VrelProject;
class QmlGlobal;

// The root view: the QML engine of the application and its bridge to native code. It owns what every
// screen needs (inactivity detector, network watcher, screen grid, globals), publishes it to QML,
// switches skins and languages, finds the named items of main.qml once it is created, and creates the
// centre bars.
class VrelView : public QQmlApplicationEngine,
                 public Logic::Engineries::IObjectHost,
                 public Logic::Bars::ISideBarHost
{
    Q_OBJECT

public:
    explicit VrelView(QObject *parent = nullptr);
    ~VrelView() override;

    AwayProcessor *awayProcessor() const { return m_awayProcessor; }
    Media::VrelAudioBase *audio() override;
    // The "glent" icon provider (owned by the engine).
    GlentImageProvider *glentImages() const { return m_imageProvider; }
    GlentUI *ui() const { return m_ui; }
    QmlGlobal *global() const { return m_global; }
    GlentWindow *window() const { return m_window; }
    Mnemo *mnemo() const { return m_mnemo; }
    QQuickItem *msgDlg() const { return m_msgDlg; }
    ExpandBar *progressBar() const { return m_progressBar; }
    EngGroupManager *groupManager() const;
    QQuickItem *centerBarContainer() const { return m_centerBarContainer; }
    VrelLogo *logo() const { return m_logo; }
    QQuickItem *statusBar() const { return m_statusBar; }
    QObject *languagePack() const { return m_langpack; }
    QObject *uiSettings() const { return m_uiSettings; }
    LabelsContainer *labelsContainer() const;
    Logic::Gadjets::WidgetsArea *widgetsArea() const;

    // Geometry factor g and font factor f for a screen of the given physical height in millimetres.
    static void scaleFactors(double heightMM, float &g, float &f);

signals:
    void ready();
    void hide(bool bHide);
    void doorEvent(int x, int y, QVariant info);
    void showEngObj(uint devId);
    void skinChanged();
    void messageClosed();
    void projectChanged();
    void loadingCtrlClosed();
    // The history chart of source (a temperature sensor, a climate group, ...) is asked for: a
    // temperature label or a side bar's graph button was tapped.
    void graphRequested(QObject *source);

public slots:
    void setVrexConnected(bool connected);
    void demoChanged();
    void networkAccessibleChanged();
    void showMessage(const QString &text);
    void clearMessages();
    void showDemo(bool show);
    void showCursor();
    void setLanguage(const QString &lang);
    // Loads the skin at `url` and makes it current; false (the current skin stays) when it fails.
    bool setSkin(const QString &url);
    void initUISettings();
    void showProgressbar(bool show, const QString &message = QString());
    void showEngObj(const QVariant &obj);
    void setNavNodes(const QList<QVariant> &nodes);
    void setHasAspect(bool has);
    void setStatusButtons(const QList<QVariant> &buttons);
    // Shows a project (null: none); the old one is detached and released.
    void setProject(QSharedPointer<Vrel::Glent::Engine::VrelProject> project);
    // Drops what the shown project left on screen (event lines, wireframe, side-bar states, labels);
    // the project stays.
    void resetProject();
    // The scene's camera moves: the side bars narrow (t = 1 all collapsed) and the navigation fades.
    void collapse(float t);
    void setSystemButtons(const QList<QVariant> &buttons);
    // Labels over the scene (forwarded to the labels container, when main.qml has one).
    void addLabel(Vrel::Glent::Logic::Controls::IEngineeringControl3D *control) override;
    void clearLabels();
    // The dashboard widgets of the arrangement just shown; clearGadjets detaches the current
    // arrangement's widgets and empties the widgets area.
    void showWidgets(QVector<QSharedPointer<Vrel::Glent::Logic::Gadjets::Widget>> &widgets);
    void showWidgets(const QVector<QSharedPointer<Vrel::Glent::Engine::ISceneWidget>> &widgets);
    void clearGadjets();

public:
    QString langString(const char *key) const;
    // Event lines of engineering objects in the events bar.
    void addMessage(Logic::Engineries::IEngineeringObject *object, const QString &key,
                    const QDateTime &date) override;
    void delMessage(Logic::Engineries::IEngineeringObject *object) override;
    // Asks the scene item for a new frame (a control changed its colours).
    void requestRedraw() override;
    // A centre bar from "qrc:/<name>.qml" in the centre-bar container, null when it cannot be made.
    // A bar with a closed() signal is released once it has closed and stays closed (keep it in a
    // QPointer); releaseBar disposes of one at any time.
    QQuickItem *createBar(const QString &name) override;
    ExpandBar *createExpandBar(const QString &name);
    void releaseBar(QQuickItem *bar) override;
    void releaseBar(ExpandBar *bar);
    // Announces graphRequested(source) for a non-null source.
    void showGraph(QObject *source) override;
    QObject *navigationBar() const;
    // The registered side bar with that object name, null when none.
    QObject *sideBar(const QString &name) const override;
    QObject *skin() const;
    QSharedPointer<VrelProject> project() const { return m_project; }

private slots:
    void onObjectCreated(QObject *object, const QUrl &url);

private:
    template <typename T> T *findItem(const char *name) const;
    QObject *createFromFile(const QUrl &url, const char *what);
    QObject *createRootObject(const QString &name);
    void releaseWhenClosed(QQuickItem *bar);
    void setItemProperty(QQuickItem *item, const char *name, const QVariant &value);

    QSharedPointer<VrelProject> m_project;
    AwayProcessor *m_awayProcessor = nullptr;
    Media::VrelAudio *m_audio = nullptr; // sound output, published to QML as "Audio"
    GlentImageProvider *m_imageProvider = nullptr;
    System::NetworkWatcher m_network;
    QTimer m_netTimer;
    // A child of the view, so it outlives the items of main.qml that bind to it.
    GlentUI *m_ui = nullptr;
    QmlGlobal *m_global = nullptr;
    QObject *m_langpack = nullptr;
    QObject *m_uiSettings = nullptr;

    // Items of main.qml, found once it is created; a missing one stays null.
    QPointer<GlentWindow> m_window;
    QPointer<Mnemo> m_mnemo;
    QPointer<EngGroupManager> m_groupManager;
    QPointer<LabelsContainer> m_labels;
    QPointer<QQuickItem> m_navigationBar;
    QPointer<QQuickItem> m_statusBar;
    QPointer<QQuickItem> m_eventsBar;
    QPointer<QQuickItem> m_demoText;
    QPointer<QQuickItem> m_msgDlg;
    QPointer<QQuickItem> m_centerBarContainer;
    QPointer<QQuickItem> m_projectSettings;
    QPointer<Logic::Gadjets::WidgetsArea> m_widgetsArea;
    QPointer<ExpandBar> m_progressBar;
    QPointer<VrelLogo> m_logo;
};

} // namespace Vrel::Glent::Engine
