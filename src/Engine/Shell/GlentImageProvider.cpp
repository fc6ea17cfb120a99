/*
 * Serves interface icons to QML. requestImage checks the requested size, and svgSource turns the
 * id into a resource path, reads the file and recolours it. The SVG is then rendered into a
 * transparent image of the capped size. A refused id, a missing or oversized file, or an invalid
 * SVG yields a null image and a warning.
 */
#include "Engine/Shell/GlentImageProvider.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace Vrel::Glent::Engine {

namespace {

// An icon file larger than this is not an icon.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

} // namespace

GlentImageProvider::GlentImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString GlentImageProvider::resourcePath(const QString &id)
{
    // Path segments of letters, digits, '_', '-' and '.', none of them "." or "..", ending in ".svg".
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"));
    // The pattern alone lets "." and ".." segments through, so the loop below refuses them:
    // "icons/a.svg" passes, while "../a.svg" matches the pattern but is rejected there.
    if (id.size() > 200 || !allowed.match(id).hasMatch() || !id.endsWith(QLatin1String(".svg")))
        return {};
    const QStringList segments = id.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return {};
    }
    // Folder ends in '/', so "icons/a.svg" becomes ":/Images/icons/a.svg".
    return QLatin1String(Folder) + id;
}

QByteArray GlentImageProvider::svgSource(const QString &id) const
{
    const QString path = resourcePath(id);
    if (path.isEmpty()) {
        qWarning() << "Icons: refused image id" << id;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Icons: no image" << id;
        return {};
    }
    // The size is checked after opening but before readAll, so an oversized file is never read
    // into memory.
    if (file.size() > MaxFileBytes) {
        qWarning() << "Icons: image too large" << id << file.size();
        return {};
    }
    return m_colours.recolour(file.readAll());
}

QImage GlentImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    if (requestedSize.width() < 1 || requestedSize.height() < 1) {
        // QML gives every icon a sourceSize; without one there is nothing sensible to draw.
        QImage empty(1, 1, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        if (size)
            *size = empty.size();
        return empty;
    }
    // Each side is capped on its own: a request of 5000 x 300 is drawn at 4096 x 300, and the SVG
    // is scaled to fill that rectangle.
    const QSize target(qMin(requestedSize.width(), MaxSide), qMin(requestedSize.height(), MaxSide));
    if (target != requestedSize)
        qWarning() << "Icons: requested size" << requestedSize << "of" << id << "drawn at" << target;

    const QByteArray svg = svgSource(id);
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        qWarning() << "Icons: not a valid SVG image" << id;
        return {};
    }
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    // QImage is null when its pixel buffer cannot be allocated.
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    painter.end();
    // The reported size is the capped one, which can differ from the requested size.
    if (size)
        *size = target;
    return image;
}

} // namespace Vrel::Glent::Engine
