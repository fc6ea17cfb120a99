#pragma once

// Chooses a camera (eye and target) that shows a box from an oblique angle, as large as the screen
// allows: the scene camera's vertical field of view is 45 degrees on a 16:9 screen.

#include <QVector3D>

namespace Vrel::Glent::Tools::Building {

class ViewFitter
{
public:
    struct View
    {
        QVector3D eye;
        QVector3D target;
    };
    // azimuth: compass direction from the target to the eye in degrees (0 = +x, 90 = +y);
    // elevation: angle above the horizon in degrees; fill: the share of the screen to use (0..1).
    static View fit(const QVector3D &min, const QVector3D &max, double azimuth, double elevation,
                    double fill = 0.86, double aspect = 16.0 / 9.0);
};

} // namespace Vrel::Glent::Tools::Building
