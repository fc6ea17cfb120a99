/*
 * Draws label backgrounds into transparent images. cloud is a rounded rectangle with a pointer
 * triangle below its bottom edge, filled and outlined. adjusterBalloon is a rounded text box above
 * a narrower rounded stem centred beneath it, filled in a fixed translucent dark grey with no
 * outline.
 */
#include "Engine/Shell/Labels/LabelClouds.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Vrel::Glent::Engine {

namespace {

// A quarter corner from `from` to `to` bending around the rectangle corner `corner`.
void corner(QPainterPath &path, QPointF from, QPointF corner, QPointF to)
{
    // A single cubic whose first control point is the start point, so the curve is pulled toward
    // the rectangle corner rather than tracing an exact arc.
    path.cubicTo(from, corner, to);
}

QImage transparent(int w, int h)
{
    // A zero or negative size gives a null image, which both drawers return without painting.
    if (w <= 0 || h <= 0)
        return QImage();
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage LabelClouds::cloud(int W, int H, int pen, int r, int aw, int ah, const QColor &fill,
                          const QColor &border)
{
    // The image is ah taller than the box so that the pointer tip at H + ah fits.
    QImage image = transparent(W, H + ah);
    if (image.isNull())
        return image;
    // The outer edges sit half a pen width inside the image so the stroke is not clipped at the
    // border.
    const qreal hp = pen / 2;
    QPainterPath path;
    path.moveTo(hp, r);
    corner(path, {hp, qreal(r)}, {hp, hp}, {qreal(r), hp});
    path.lineTo(W - r, hp);
    corner(path, {qreal(W - r), hp}, {W - hp, hp}, {W - hp, qreal(r)});
    path.lineTo(W - hp, H - r);
    corner(path, {W - hp, qreal(H - r)}, {W - hp, qreal(H)}, {W - hp - r, qreal(H)});
    // The pointer is aw wide and centred on the bottom edge: with W 100 and aw 20 it runs from x
    // 60 to x 40, with the tip at x 50.
    path.lineTo(W / 2 + aw / 2, H);
    path.lineTo(W / 2, H + ah);
    path.lineTo(W / 2 - aw / 2, H);
    path.lineTo(r, H);
    corner(path, {qreal(r), qreal(H)}, {hp, qreal(H)}, {hp, qreal(H - r)});
    path.closeSubpath();

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, fill);
    p.strokePath(path, QPen(border, pen));
    return image;
}

int LabelClouds::adjusterWidth(int textWidth, int r, int S, int pen)
{
    // The width is the larger of the text width and the stem plus both corner radii, plus the pen,
    // rounded up to even. For text 50, S 30, r 8 and pen 3: max(50, 46) = 50, (3 + 50 + 1) / 2 =
    // 27, giving 54.
    return 2 * ((pen + std::max(textWidth, S + 2 * r) + 1) / 2);
}

QImage LabelClouds::adjusterBalloon(int TW, int TH, int H, int r, int S, int pen)
{
    const int W = adjusterWidth(TW, r, S, pen);
    QImage image = transparent(W, H);
    if (image.isNull())
        return image;
    const qreal hp = pen / 2;
    // The text box leaves a margin of r above and below TH.
    const qreal top = 2 * r + TH; // bottom of the text box
    const qreal left = (W - S) / 2.0, right = (W + S) / 2.0;
    QPainterPath path;
    path.moveTo(hp, r);
    corner(path, {hp, qreal(r)}, {hp, hp}, {qreal(r), hp});
    path.lineTo(W - r, hp);
    corner(path, {qreal(W - r), hp}, {W - hp, hp}, {W - hp, qreal(r)});
    path.lineTo(W - hp, r + TH);
    corner(path, {W - hp, qreal(r + TH)}, {W - hp, top}, {qreal(W - r), top});
    // The outline leaves the box at the stem's right edge, runs down the stem, around its two
    // bottom corners and back up the left edge.
    path.lineTo(right, top);
    path.lineTo(right, H - r);
    corner(path, {right, qreal(H - r)}, {right, H - hp}, {right - r, H - hp});
    path.lineTo(left + r, H - hp);
    corner(path, {left + r, H - hp}, {left, H - hp}, {left, qreal(H - r)});
    path.lineTo(left, top);
    path.lineTo(r, top);
    corner(path, {qreal(r), top}, {hp, top}, {hp, qreal(r + TH)});
    path.closeSubpath();

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The fill colour and opacity are fixed here, and no stroke is drawn.
    p.fillPath(path, QColor(32, 32, 32, 204));
    return image;
}

} // namespace Vrel::Glent::Engine
