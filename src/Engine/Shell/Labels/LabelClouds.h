#pragma once

#include <QColor>
#include <QImage>

namespace Vrel::Glent::Engine {

// The balloon shapes behind labels and the dynamic-light adjuster, drawn into transparent images.
// Pure drawing on the calling thread: safe from the image loader threads.
class LabelClouds
{
public:
    // A rounded box W x H with a pointer (aw wide, ah high) under its centre; the image is W x (H + ah).
    static QImage cloud(int W, int H, int pen, int r, int aw, int ah, const QColor &fill,
                        const QColor &border);

    // The adjuster balloon: a rounded box for a text of width textWidth and height textHeight on
    // top of a rounded column S wide for the slider, H high in all; filled only. The width is
    // even: 2 * floor((pen + max(textWidth, S + 2r) + 1) / 2).
    static QImage adjusterBalloon(int textWidth, int textHeight, int H, int r, int S, int pen);
    static int adjusterWidth(int textWidth, int r, int S, int pen);
};

} // namespace Vrel::Glent::Engine
