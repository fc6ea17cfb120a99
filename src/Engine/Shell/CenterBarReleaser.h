#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;

namespace Vrel::Glent::Engine {

// Releases a centre bar once it has closed: a closed bar (a camera viewer with its video, a chart)
// is destroyed rather than left behind in the centre-bar container. Looks after the closing handlers
// have run, so a bar that one of them opened again is kept. Lives as a child of its bar.
class CenterBarReleaser : public QObject
{
    Q_OBJECT

public:
    // The bar must have a closed() signal.
    explicit CenterBarReleaser(QQuickItem *bar);

private slots:
    void barClosed();
    void releaseIfClosed();

private:
    QPointer<QQuickItem> m_bar;
};

} // namespace Vrel::Glent::Engine
