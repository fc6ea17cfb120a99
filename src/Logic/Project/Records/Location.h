#pragma once

#include "Logic/Project/Records/Vec3.h"

#include <QString>

#include <memory>
#include <vector>

namespace Vrel::Glent::Logic::Project {

// A record of the "Locations" section: a floor, room or other place with its views and models.
class Location
{
public:
    // A dashboard widget of a view.
    struct Widget
    {
        Widget() = default;
        template <class Node> explicit Widget(const Node &node);

        QString widgetType;
        QString group;
        qint32 objectId = 0;
        QString caption;
        QString anchor; // "LeftUp", "RightUp", "LeftDown" or "RightDown"
        qint32 x = 0;
        qint32 y = 0;
        qint32 width = 0;
        qint32 height = 0;
    };

    // One view of a location: camera, models shown and, from format 5 on, title and widgets.
    struct Arrangement
    {
        // Placement and visibility of one model in this view.
        struct Model
        {
            Model() = default;
            template <class Node> explicit Model(const Node &node);

            qint32 modelId = 0;
            bool visible = false;
            Vec3 offset;
        };

        Arrangement() = default;
        template <class Node> explicit Arrangement(const Node &node);

        Vec3 eye;
        Vec3 target;
        std::vector<std::shared_ptr<Model>> models;
        QString title;
        std::vector<std::shared_ptr<Widget>> widgets;
    };

    // A model placed in the location, with its navigation links and controls.
    struct Model
    {
        struct Transition
        {
            Transition() = default;
            template <class Node> explicit Transition(const Node &node);

            qint32 target = 0; // location identifier
            bool lateral = false;
        };

        struct Contol
        {
            Contol() = default;
            template <class Node> explicit Contol(const Node &node);

            qint32 objectId = 0;
            bool flag = false;
            std::shared_ptr<Arrangement> view; // dedicated camera view, or null
        };

        Model() = default;
        template <class Node> explicit Model(const Node &node);

        qint32 modelId = 0;
        std::vector<std::shared_ptr<Transition>> transitions;
        std::vector<std::shared_ptr<Contol>> controls;
    };

    Location() = default;
    template <class Node> explicit Location(const Node &node);

    qint32 id = 0;
    QString code;
    QString name;
    std::vector<std::shared_ptr<Arrangement>> arrangements;
    std::vector<qint32> path; // from the root location down to this one
    std::vector<std::shared_ptr<Model>> models;
    std::vector<qint32> engineries;
};

} // namespace Vrel::Glent::Logic::Project
