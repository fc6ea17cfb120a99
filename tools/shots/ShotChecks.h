#pragma once

#include <QStringList>

class QQuickItem;

// The automatic checks of one screenshot: no item with NaN geometry, and no text reaching outside
// its parent unless it is elided, wrapped or scrolled by a flickable.
class ShotChecks
{
public:
    // Problems found under `root`, one line each (empty when the screen is clean).
    static QStringList run(QQuickItem *root);

private:
    static void visit(QQuickItem *item, QStringList &problems);
    static QString describe(QQuickItem *item);
};
