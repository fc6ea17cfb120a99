/*
 * Checks picture sizes against fixed bounds and computes the centred, aspect-kept rectangle a
 * picture is drawn in.
 */
#include "Media/Video/VideoGeometry.h"

#include <algorithm>
#include <cmath>

namespace Vrel::Glent::Media {

bool VideoGeometry::acceptable(int width, int height)
{
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return false;
    // Widened to 64 bits, so 8192 by 8192 cannot overflow; that product exceeds MaxPixels and is
    // refused.
    return qint64(width) * height <= MaxPixels;
}

QRectF VideoGeometry::letterbox(const QSizeF &item, const QSize &frame)
{
    if (frame.width() <= 0 || frame.height() <= 0 || item.width() <= 0 || item.height() <= 0)
        return QRectF();
    const double s = std::min(item.width() / frame.width(), item.height() / frame.height());
    // A 1920x1080 picture in an 800x600 item: s is 800/1920, so the picture is drawn 800x450 at
    // (0, 75).
    const double dw = std::trunc(frame.width() * s);
    const double dh = std::trunc(frame.height() * s);
    return QRectF((item.width() - dw) / 2, (item.height() - dh) / 2, dw, dh);
}

} // namespace Vrel::Glent::Media
