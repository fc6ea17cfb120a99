#pragma once

#include <QString>

#include <memory>

namespace Vrel::Glent::Logic::Project {

// Head of every engineering object record: fields 0 to 3 (identifier, type text, designation, name).
// The typed records derive from it; create() chooses the class by the type text.
class EngineryData
{
public:
    EngineryData() = default;
    template <class Node> explicit EngineryData(const Node &node);
    virtual ~EngineryData();

    // A record of the class the type text (field 1) asks for; unknown texts give a plain EngineryData.
    template <class Node> static std::shared_ptr<EngineryData> create(const Node &node);

    qint32 id = 0;
    QString type;
    QString designation;
    QString name;
};

} // namespace Vrel::Glent::Logic::Project
