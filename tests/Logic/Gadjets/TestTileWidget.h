/*
 * Builds a test widget whose tile loads from the test QML sources. It copies the widget's title
 * onto each tile it attaches, and it counts clicked and detach calls so tests can see that taps
 * and teardown reach the widget.
 */
#pragma once

// A widget kind for the tests: the test tile, its title shown, taps counted.
#include "Logic/Gadjets/Widget.h"
#include "TestEnv.h"

#include <QQuickItem>
#include <QUrl>

class TestTileWidget : public Vrel::Glent::Logic::Gadjets::Widget
{
public:
    explicit TestTileWidget(int group, const QString &title = QString())
    {
        setGroup(group);
        setTitle(title);
        setUrl(QUrl::fromLocalFile(GlentTest::sourcePath("tests/Logic/Gadjets/qml/TestTile.qml")));
    }
    QQuickItem *attach() override
    {
        QQuickItem *tile = Widget::attach();
        if (tile)
            tile->setProperty("title", title());
        return tile;
    }
    void clicked() override { ++clicks; }
    void detach() override
    {
        ++detaches;
        Widget::detach();
    }

    int clicks = 0;
    int detaches = 0;
};
