#pragma once

#include <QObject>
#include <QPointer>

namespace Vrel::Glent::Engine {
class ExpandBar;
class VrelView;
namespace Charts {
class Chart;
}
} // namespace Vrel::Glent::Engine

namespace Vrel::Glent::Logic::Bars {

// Opens the full-screen history chart ("GraphBar") of an engineering object when the root view asks
// for one (graphRequested: a temperature label, the climate side bar, a chart tile). While the bar is
// open the object's chart feeder feeds the bar's chart; when it closes, the feeder goes back to the
// chart it fed before (a dashboard tile), if that still exists. One graph bar at a time.
class GraphBarOpener : public QObject
{
    Q_OBJECT

public:
    explicit GraphBarOpener(Engine::VrelView *view, QObject *parent = nullptr);
    ~GraphBarOpener() override;

    Engine::ExpandBar *bar() const;
    QObject *source() const { return m_source; }

public slots:
    // Opens the bar for `source`; nothing while a bar is open or when the object has no history.
    void open(QObject *source);
    void close();

private slots:
    void graphOpened();
    void graphClosed();

private:
    QPointer<Engine::VrelView> m_view;
    QPointer<Engine::ExpandBar> m_bar;
    QPointer<QObject> m_source;
    QPointer<Engine::Charts::Chart> m_previous;
};

} // namespace Vrel::Glent::Logic::Bars
