#pragma once

#include <QQuickItem>

namespace Vrel::Glent::Engine {

// Base item of every centre pop-up bar (CenterExpandBar.qml). The QML side animates the "expanded"
// and "collapsed" states; this item swallows pointer and touch input so nothing behind an open bar
// reacts.
class ExpandBar : public QQuickItem
{
    Q_OBJECT

public:
    explicit ExpandBar(QQuickItem *parent = nullptr);

signals:
    void beforeClose();

public slots:
    void open();
    void close();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
};

} // namespace Vrel::Glent::Engine
