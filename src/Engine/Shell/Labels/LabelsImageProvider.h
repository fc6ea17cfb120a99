#pragma once

#include <QHash>
#include <QImage>
#include <QQuickImageProvider>

namespace Vrel::Glent::Engine {

// The label backgrounds QML asks for as "image://Labels/<id>": the clouds of the label styles
// (prepared once, at the sizes of the UI settings of that moment) and the balloons drawn per
// request ("LIGHTING_PRESET" around a requested size, "DynLightAdj_<width>_<height>" for the
// dynamic-light adjuster).
//
// The QML engine may call it from its image loader threads: the prepared map is only read after
// construction and per-request images are drawn on the calling thread, so no lock is needed. An
// unknown id gives an empty image and is not remembered; an id is never read as a file.
class LabelsImageProvider : public QQuickImageProvider
{
public:
    // Requested sizes beyond this many pixels a side are cut down to it.
    static constexpr int MaxSide = 2048;

    // Sizes come from the UI settings object (tvw, tvh, tvwc, tvb, tvr, tvaw, tvah, sld, slw);
    // without one, or for a key it lacks, the design sizes.
    explicit LabelsImageProvider(const QObject *uiSettings = nullptr);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    int metric(const QObject *ui, const char *key, int design) const;
    QImage presetCloud(const QSize &requested) const;
    QImage adjusterBalloon(const QString &id, const QSize &requested) const;

    QHash<QString, QImage> m_prepared;
    int m_tvw, m_tvh, m_tvwc, m_tvb, m_tvr, m_tvaw, m_tvah, m_sld, m_slw;
};

} // namespace Vrel::Glent::Engine
