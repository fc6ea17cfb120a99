/*
 * Serves label background images to QML. The constructor reads its sizes from the UI settings
 * object, with design sizes as the fallback, and draws the four fixed-style clouds into a map.
 * requestImage() returns a copy from that map, or draws a preset cloud or an adjuster balloon from
 * the id and the requested size. Every outside size passes through capped() or metric() before it
 * is drawn.
 */
#include "Engine/Shell/Labels/LabelsImageProvider.h"

#include "Engine/Shell/Labels/LabelClouds.h"

#include <QVariant>
#include <QtMath>

#include <algorithm>

namespace Vrel::Glent::Engine {

namespace {

const QColor darkFill(0, 0, 0, 179);
const QColor greyBorder(136, 136, 136, 136);
const QLatin1String adjusterPrefix("DynLightAdj_");

int capped(double v)
{
    // Zero, negative values and NaN all fail v > 0 and give 0; 5000.7 gives 2048 and 12.9 gives
    // 12.
    if (!(v > 0)) // also NaN
        return 0;
    return int(std::min(v, double(LabelsImageProvider::MaxSide)));
}

} // namespace

LabelsImageProvider::LabelsImageProvider(const QObject *ui) : QQuickImageProvider(QQuickImageProvider::Image)
{
    m_tvw = metric(ui, "tvw", 180);
    m_tvh = metric(ui, "tvh", 60);
    m_tvwc = metric(ui, "tvwc", 120);
    m_tvb = metric(ui, "tvb", 8);
    m_tvr = metric(ui, "tvr", 12);
    m_tvaw = metric(ui, "tvaw", 40);
    m_tvah = metric(ui, "tvah", 40);
    m_sld = metric(ui, "sld", 20);
    m_slw = metric(ui, "slw", 160);

    auto cloud = [this](int w, int h, const QColor &fill, const QColor &border) {
        return LabelClouds::cloud(w, h, m_tvb, m_tvr, m_tvaw, m_tvah, fill, border);
    };
    m_prepared.insert(QStringLiteral("TEMPERATURE"), cloud(m_tvw, m_tvh, darkFill, greyBorder));
    // The lighting and handling clouds are square, m_tvw on each side; only TEMPERATURE takes its
    // height from m_tvh.
    m_prepared.insert(QStringLiteral("LIGHTING_MAN"), cloud(m_tvw, m_tvw, darkFill, greyBorder));
    m_prepared.insert(QStringLiteral("LIGHTING_AUTO"),
                      cloud(m_tvw, m_tvw, darkFill, QColor(255, 115, 0, 255)));
    m_prepared.insert(QStringLiteral("HANDLING"),
                      cloud(m_tvw, m_tvw, QColor(255, 83, 0, 255), QColor(255, 0, 0, 255)));
}

int LabelsImageProvider::metric(const QObject *ui, const char *key, int design) const
{
    // A missing, non-numeric or negative property gives the design size; a valid one is capped at
    // MaxSide / 4 = 512, so 900 gives 512.
    bool ok = false;
    const int v = ui ? ui->property(key).toInt(&ok) : 0;
    // A scale that makes a size absurd keeps the label drawable and small.
    return ok && v >= 0 ? std::min(v, MaxSide / 4) : design;
}

QImage LabelsImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image;
    const auto prepared = m_prepared.constFind(id);
    if (prepared != m_prepared.constEnd())
        image = *prepared;
    else if (id == QLatin1String("LIGHTING_PRESET"))
        image = presetCloud(requestedSize);
    else if (id.startsWith(adjusterPrefix))
        image = adjusterBalloon(id, requestedSize);
    // An unknown id yields a null image, so size becomes 0 x 0.
    if (size)
        *size = image.size();
    return image;
}

QImage LabelsImageProvider::presetCloud(const QSize &requested) const
{
    // No side is smaller than m_tvwc / 1.4. With the design values 120 and 12 and a request of 50
    // x 30, w = max(85.7, 24 + 50) = 85 and h = max(85.7, 54) = 85.
    const double minSide = m_tvwc / 1.4;
    const int w = int(std::max(minSide, 2.0 * m_tvr + capped(requested.width())));
    const int h = int(std::max(minSide, 2.0 * m_tvr + capped(requested.height())));
    return LabelClouds::cloud(w, h, m_tvb, m_tvr, m_tvaw, m_tvah, darkFill, greyBorder);
}

QImage LabelsImageProvider::adjusterBalloon(const QString &id, const QSize &requested) const
{
    // "DynLightAdj_" + text-box width (a real number, truncated) + "_" + text height.
    const QStringList parts = id.mid(adjusterPrefix.size()).split(QLatin1Char('_'));
    // "DynLightAdj_80.5_20" splits into "80.5" and "20"; an id with more or fewer underscores
    // gives an empty image.
    if (parts.size() != 2)
        return QImage();
    bool okW = false, okH = false;
    const double tw = parts[0].toDouble(&okW);
    const double th = parts[1].toDouble(&okH);
    if (!okW || !okH || !qIsFinite(tw) || !qIsFinite(th) || tw < 0 || th < 0)
        return QImage();
    const int textWidth = capped(tw);
    const int textHeight = capped(th);
    // Without a requested height the column is as tall as its rounded ends need.
    const int height = requested.height() > 0 ? capped(requested.height()) : textHeight + 4 * m_sld;
    // With design sizes, a text height of 20 and no requested height, the balloon is 20 + 4 * 20 =
    // 100 high.
    return LabelClouds::adjusterBalloon(textWidth, textHeight, height, m_sld, m_slw, m_tvb);
}

} // namespace Vrel::Glent::Engine
