#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTimer>

#include <array>

namespace Vrel::Glent::Engine {

class ExpandBar;
class VrelView;

// The logo in the bottom-right corner. It shows the connection state (the product logo when the
// network and the controller are both up, otherwise the picture of what is missing), opens the
// preferences bar on a tap and toggles developer mode for every 3 s it is held.
class VrelLogo : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(
        bool serverConnected READ serverConnected WRITE setServerConnected NOTIFY serverConnectedChanged)
    Q_PROPERTY(bool netActive READ netActive WRITE setNetActive NOTIFY netActiveChanged)

public:
    enum Picture { Logo = 0, NoServer = 1, NoNetwork = 2 };
    Q_ENUM(Picture)

    // How long the logo must be held for each toggle of developer mode.
    static constexpr int HoldMs = 3000;

    explicit VrelLogo(QQuickItem *parent = nullptr);
    ~VrelLogo() override;

    // The image id of each picture (under the icon folder).
    static QString pictureId(Picture picture);

    bool serverConnected() const { return m_serverConnected; }
    void setServerConnected(bool connected);
    bool netActive() const { return m_netActive; }
    void setNetActive(bool active);

    // The picture the connection state asks for.
    Picture picture() const;
    // The rendered picture (for tests); null until the item has a height.
    QImage pictureImage(Picture picture) const { return m_images.at(picture); }
    ExpandBar *preferencesBar() const { return m_bar; }
    bool holdTimerActive() const { return m_holdTimer.isActive(); }

    void paint(QPainter *painter) override;

signals:
    void serverConnectedChanged();
    void netActiveChanged();

public slots:
    // A tap: opens the preferences bar on the tab shown last, unless it is open.
    void clicked();
    // The preferences bar closed: remember its tab and release it.
    void barClosed();
    // A location change starts: close the preferences bar.
    void beginLocChange();
    // Press and hold: every HoldMs toggles developer mode until released or cancelled.
    void lpressed();
    void released();
    void canceled();
    // Draws the pictures again (new height or new skin colours).
    void updatePictures();

private slots:
    void changeDevMode();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    VrelView *view() const;
    void renderPictures();
    void showPicture();

    bool m_serverConnected = false;
    bool m_netActive = false;
    std::array<QImage, 3> m_images;
    // The picture paint() draws: set on the GUI thread, read by paint() while the GUI thread waits.
    QImage m_shown;
    QPointer<ExpandBar> m_bar;
    int m_curTab = 0;
    QTimer m_holdTimer;
};

} // namespace Vrel::Glent::Engine
