#pragma once

#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Logic/Project/Records/Location.h"
#include "Logic/Project/Records/Model.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Vrel::Glent::Logic::Project {

// One loaded project: the header, the engineering objects, groups, locations and models.
class Data
{
public:
    static constexpr const char *WrongProjectVersion = "Wrong project version";
    static constexpr const char *WrongHeaderFormat = "Wrong header format";

    // Format number of a version tag ("TF04".."TF07" give 4..7), 0 for any other tag.
    static unsigned formatNumberOf(const QString &tag);

    // Reads the whole stream. Throws std::runtime_error with the reader's or this class's messages.
    void load(Loader &loader);
    // The same, handing every model record to `onModel` as soon as it is read (in file order), so
    // that work on it can start while the rest is read. A later section of models replaces the
    // earlier one, as without the callback; the list in `models` is the one that counts.
    void load(Loader &loader, const std::function<void(const std::shared_ptr<Model> &)> &onModel);
    template <class Node> void loadHeader(const Node &header, unsigned formatNumber);

    unsigned formatNumber = 0;

    QString formatVersion;
    qint32 projectId = 0;
    QString title;
    qint32 revision = 0;
    QString owner;
    QString pin;
    qint32 rootLocationId = 0;
    QString caption; // from format 5 on

    std::vector<std::shared_ptr<EngineryData>> engineries;
    std::vector<std::shared_ptr<EngineryGroup>> groups;
    std::vector<std::shared_ptr<Location>> locations;
    std::vector<std::shared_ptr<Model>> models;
};

} // namespace Vrel::Glent::Logic::Project
