/*
 * Declares the QObject a status-bar button is bound to in QML. active and highlight are writable
 * and notify on change, while logo and label are set once before binding. The slots are the input
 * and lifecycle hooks the bar calls. In this base class they do nothing, except clicked and
 * closed, which switch the active flag on and off.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace Vrel::Glent::Engine {

// The model object behind one button of the status bar; scenario, demo and test buttons derive
// from it.
class StatusControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)
    Q_PROPERTY(QUrl logo READ logo CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)

public:
    explicit StatusControl(QObject *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool on);
    bool highlight() const { return m_highlight; }
    void setHighlight(bool on);
    // logo and label are CONSTANT properties with no notify signal, so QML never sees a change
    // made after it has read them.
    QUrl logo() const { return m_logo; }
    void setLogo(const QString &url) { m_logo = QUrl(url); }
    QString label() const { return m_label; }
    void setLabel(const QString &text) { m_label = text; }

signals:
    void activeChanged();
    void highlightChanged();

public slots:
    // A derived button that overrides clicked() or closed() loses this activation toggle unless it
    // calls the base slot.
    virtual void clicked() { setActive(true); }
    virtual void holdandpressed() {}
    virtual void closed() { setActive(false); }
    virtual void pressed(int x, int y) {}
    virtual void moved(int x, int y) {}
    virtual void released(int x, int y) {}
    virtual void attach() {}
    virtual void detach() {}
    virtual void beginLocChange() {}
    virtual void endLocChange() {}

private:
    bool m_active = false;
    bool m_highlight = false;
    QUrl m_logo;
    QString m_label;
};

} // namespace Vrel::Glent::Engine
