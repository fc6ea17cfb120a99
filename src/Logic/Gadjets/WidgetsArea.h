#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Logic::Gadjets {

class Widget;

// The full-screen layer of the dashboard tiles of the current arrangement. Tiles start transparent
// and fade in and out with their group's side bar.
class WidgetsArea : public QQuickItem
{
    Q_OBJECT

public:
    explicit WidgetsArea(QQuickItem *parent = nullptr);
    ~WidgetsArea() override;

    // Shows the widgets of an arrangement, replacing whatever was shown.
    void setGadjets(const QVector<QSharedPointer<Widget>> &widgets);
    QVector<QSharedPointer<Widget>> widgets() const { return m_widgets; }
    QVector<QQuickItem *> tiles() const;

public slots:
    // Forgets the widgets and deletes their tiles (the caller detached the widgets).
    void clearGadjets();
    // A side bar of group nGroup animates from startState to targetState (side-bar states); the
    // tiles of that group fade with it.
    void progressState(int nGroup, int startState, int targetState, float progress);

private:
    QVector<QSharedPointer<Widget>> m_widgets;
    QVector<QPointer<QQuickItem>> m_tiles;
};

} // namespace Vrel::Glent::Logic::Gadjets
