#pragma once

#include "Engine/Scene/ISceneWidget.h"

#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUrl>

class QQuickItem;

namespace Vrel::Glent::Engine {
class GlentUI;
class VrelView;
} // namespace Vrel::Glent::Engine
namespace Vrel::Glent::Logic::Engineries {
class IEngineeringObject;
}

namespace Vrel::Glent::Logic::Gadjets {

// A dashboard widget of an arrangement: a small tile laid out on the screen grid at one corner
// (the anchor), shifted by whole cells from it. The widget lives with the project; its tile exists
// while the widgets area shows the arrangement. A kind of widget (camera picture, chart) derives
// from it, names its tile's QML file and group, and adds what its tile shows.
class Widget : public Engine::ISceneWidget
{
    Q_OBJECT

public:
    enum Anchor { LeftUp = 0, LeftDown = 1, RightUp = 2, RightDown = 3 };
    Q_ENUM(Anchor)

    // Cells kept free at the anchored corner by a shift of (0, 0).
    static constexpr int FreeColumns = 4;
    static constexpr int FreeRows = 2;
    // Shifts and sizes from a project are cut down to this many cells.
    static constexpr int MaxCells = 1000;

    explicit Widget(QObject *parent = nullptr);
    ~Widget() override;

    // "LeftUp", "LeftDown", "RightUp", "RightDown"; any other text keeps the anchor.
    void setAnchor(const QString &anchor);
    void setAnchor(Anchor anchor) { m_anchor = anchor; }
    Anchor anchor() const { return m_anchor; }
    // The shift from the anchored corner in grid cells; stored with the free cells added.
    void setShift(int x, int y);
    QPoint shift() const { return m_shift; }
    // The tile size in grid cells; 0 keeps the tile's own size in that direction.
    void setSize(int w, int h);
    QSize size() const { return m_size; }
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    void setGroup(int group) { m_group = group; }
    int group() const { return m_group; }
    void setUrl(const QUrl &url) { m_url = url; }
    QUrl url() const { return m_url; }
    // The root view whose engine makes the tile (the widgets area hands it over).
    void setView(Engine::VrelView *view);
    Engine::VrelView *view() const;

    QQuickItem *tile() const;
    Engineries::IEngineeringObject *engObj() const;

    // Where a tile of tileSize (pixels) goes on the grid for this anchor, shift (with the free
    // cells) and size in cells.
    static QRectF position(const Engine::GlentUI &ui, Anchor anchor, QPoint shift, QSize cells,
                           QSizeF tileSize);

public slots:
    // Makes the tile (null without a URL, a view, or when its file fails) and places it.
    QQuickItem *attach() override;
    // Cuts every connection of the widget and forgets the tile; the area deletes the item.
    void detach() override;
    virtual void setEngObj(Vrel::Glent::Logic::Engineries::IEngineeringObject *object);
    virtual void clicked() {}

protected:
    void calcPosition();

    QPointer<Engine::VrelView> m_view;
    QPointer<QQuickItem> m_tile;
    QPointer<Engineries::IEngineeringObject> m_engObj;

private:
    QUrl m_url;
    int m_group = -1;
    Anchor m_anchor = LeftUp;
    QPoint m_shift;
    QSize m_size{0, 0};
    QString m_title;
};

} // namespace Vrel::Glent::Logic::Gadjets
