/*
 * Places a camera looking at the centre of a box. It stands on the ray from the centre given by
 * azimuth and elevation in degrees. The distance is doubled until all 8 corners project in front
 * of the camera within ±fill of the normalised screen, then bisected down to the closest fitting
 * distance.
 */
#include "ViewFitter.h"

#include <QMatrix4x4>
#include <QtMath>

namespace Vrel::Glent::Tools::Building {

ViewFitter::View ViewFitter::fit(const QVector3D &lo, const QVector3D &hi, double azimuth, double elevation,
                                 double fill, double aspect)
{
    const QVector3D center = (lo + hi) / 2;
    const double az = qDegreesToRadians(azimuth), el = qDegreesToRadians(elevation);
    // z points up, so azimuth 0 with elevation 0 looks back from +x, and elevation 90 looks from
    // straight above.
    const QVector3D dir(float(std::cos(el) * std::cos(az)), float(std::cos(el) * std::sin(az)),
                        float(std::sin(el)));
    QMatrix4x4 proj;
    proj.perspective(45.0f, float(aspect), 10.0f, 90000.0f);

    auto fits = [&](double dist) {
        const QVector3D eye = center + dir * float(dist);
        QMatrix4x4 view;
        view.lookAt(eye, center, QVector3D(0, 0, 1));
        const QMatrix4x4 m = proj * view;
        for (int i = 0; i < 8; ++i) {
            const QVector3D c((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(),
                              (i & 4) ? hi.z() : lo.z());
            const QVector4D p = m * QVector4D(c, 1.0f);
            // A corner less than 10 units ahead, the near plane's distance, makes the distance
            // fail.
            if (p.w() <= 10.0f)
                return false;
            if (std::abs(p.x() / p.w()) > fill || std::abs(p.y() / p.w()) > fill)
                return false;
        }
        return true;
    };
    double near = 10, far = 10;
    while (!fits(far) && far < 80000)
        far *= 2;
    // Forty halvings narrow the interval, and far always stays the distance last found to fit or
    // the doubled bound.
    for (int i = 0; i < 40; ++i) {
        const double mid = (near + far) / 2;
        if (fits(mid))
            far = mid;
        else
            near = mid;
    }
    return {center + dir * float(far), center};
}

} // namespace Vrel::Glent::Tools::Building
