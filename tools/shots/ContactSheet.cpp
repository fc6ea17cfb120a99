/*
 * add keeps each shot as a copy already scaled to 384 pixels wide. compose lays the copies out in
 * a grid under a 40-pixel title band, scaling each again to thumbWidth. Each thumbnail gets its
 * caption below it, and a failed one gets a red frame and a red caption.
 */
#include "ContactSheet.h"

#include <QPainter>

namespace {
constexpr int MaxThumbWidth = 384;
constexpr int CaptionHeight = 22;
constexpr int Margin = 8;
} // namespace

void ContactSheet::add(const QString &caption, const QImage &shot, bool failed)
{
    m_entries.append({caption, shot.scaledToWidth(MaxThumbWidth, Qt::SmoothTransformation), failed});
}

QImage ContactSheet::compose(const QString &title, int columns, int thumbWidth) const
{
    // Every row is as tall as the tallest thumbnail at thumbWidth; e.g. a 384x216 copy at width
    // 192 needs 108. qMax(1, ...) avoids dividing by the zero width of a null image.
    columns = qMax(1, columns);
    int thumbHeight = 0;
    for (const Entry &e : m_entries)
        thumbHeight = qMax(thumbHeight, e.thumb.height() * thumbWidth / qMax(1, e.thumb.width()));
    const int cellW = thumbWidth + Margin;
    const int cellH = thumbHeight + CaptionHeight + Margin;
    // Rounds up, e.g. 7 entries in 5 columns need 2 rows.
    const int rows = (m_entries.size() + columns - 1) / columns;
    QImage sheet(Margin + columns * cellW, 40 + rows * cellH + Margin, QImage::Format_RGB32);
    sheet.fill(QColor("#303030"));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = p.font();
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(Margin, 0, sheet.width(), 40), Qt::AlignVCenter | Qt::AlignLeft, title);
    font.setPixelSize(14);
    p.setFont(font);
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        const int x = Margin + (i % columns) * cellW;
        const int y = 40 + (i / columns) * cellH;
        // Scales from the stored 384-wide copy, so a thumbWidth above 384 enlarges it.
        const QImage thumb = e.thumb.scaledToWidth(thumbWidth, Qt::SmoothTransformation);
        p.drawImage(x, y, thumb);
        if (e.failed) {
            p.setPen(QPen(Qt::red, 3));
            p.drawRect(QRect(x, y, thumb.width(), thumb.height()).adjusted(1, 1, -2, -2));
        }
        p.setPen(e.failed ? Qt::red : Qt::white);
        p.drawText(QRect(x, y + thumb.height(), thumbWidth, CaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   e.caption);
    }
    return sheet;
}
