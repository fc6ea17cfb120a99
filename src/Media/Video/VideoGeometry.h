#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace Vrel::Glent::Media {

// Sizes of camera pictures: which a stream may announce before anything is allocated for it, and
// where a picture is drawn inside its item.
class VideoGeometry
{
public:
    static constexpr int MaxSide = 8192;
    static constexpr qint64 MaxPixels = qint64(4096) * 4096;

    // True for a picture size the decoder converts (both sides positive, bounded side and area).
    static bool acceptable(int width, int height);
    // The picture scaled to fit the item, centred, aspect kept (letter-boxed); empty when either
    // size is empty.
    static QRectF letterbox(const QSizeF &item, const QSize &frame);
};

} // namespace Vrel::Glent::Media
