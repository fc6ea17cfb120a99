#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Vrel::Glent::Logic::Engineries {
class DoorPhoneObject;
}

namespace Vrel::Glent::Logic::Controls::Intercom {

// The door-phone bar of one door phone (DoorPhoneBar.qml): at most one at a time, opened when a
// call comes in and on request (a tap on the door phone in the scheme, its side-bar entry or the
// status button); a second request shows the bar already open. The bar's buttons send the call
// commands; closing the bar during a call hangs up, and closing it stops the ring.
//
// It is a child of its door phone and made on first use (of()).
class DoorPhoneCallBar : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *BarName = "DoorPhoneBar";

    static DoorPhoneCallBar *of(Engineries::DoorPhoneObject *phone);
    // A door phone that goes (a reload) folds its bar away.
    ~DoorPhoneCallBar() override;

    QQuickItem *bar() const { return m_bar; }
    bool isOpen() const { return !m_bar.isNull(); }

signals:
    void sipState(int state);

public slots:
    void open();
    void closed();

private slots:
    void stateChanged();

private:
    explicit DoorPhoneCallBar(Engineries::DoorPhoneObject *phone);

    Engineries::DoorPhoneObject *m_phone;
    QPointer<QQuickItem> m_bar;
};

} // namespace Vrel::Glent::Logic::Controls::Intercom
