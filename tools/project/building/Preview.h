#pragma once

// A software-drawn picture of one view of a project: flat-shaded triangles painted far to near with
// QPainter, the way the scene would look before any equipment reports a state (lights shown lit so
// their zones can be judged).

#include "Logic/Project/Records/Data.h"

#include <QImage>
#include <QString>

namespace Vrel::Glent::Tools::Building {

class Preview
{
public:
    struct Result
    {
        QImage image;
        int triangles = 0; // triangles the client draws for the view (see viewTriangles)
        QString locationName;
        QString viewTitle;
        QString error;
    };
    // location < 0: the root location. view: index of the location's view.
    static Result render(const Logic::Project::Data &project, int location, int view, const QSize &size);
    // Triangles the client draws for a view: constructions of every shown model, the surfaces of the
    // location's controls and the navigation surfaces of its transitions.
    static int viewTriangles(const Logic::Project::Data &project, const Logic::Project::Location &location,
                             int view);
};

} // namespace Vrel::Glent::Tools::Building
