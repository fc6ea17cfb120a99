#pragma once

#include "Logic/Project/Format/Writer.h"
#include "Logic/Project/Records/ClimateGroup.h"
#include "Logic/Project/Records/Data.h"

namespace Vrel::Glent::Logic::Project {

// Writes projects and every record class in the tagged format of a given format number (4 to 7):
// the inverse of Data::load and of the record constructors. Fields that the format number does not
// carry (the TF05 caption and view titles in TF04, the light extras before TF07) are left out, and
// fields this program does not read are written as null.
class ProjectWriter
{
public:
    // std::invalid_argument for a format number outside 4..7.
    explicit ProjectWriter(unsigned formatNumber);

    // The whole project: tag, header, then "Engineries", "Subgineries", "Locations", "Models".
    static QByteArray write(const Data &project, unsigned formatNumber);

    unsigned formatNumber() const { return m_format; }
    static QString versionTag(unsigned formatNumber);

    void writeVersion();
    void writeHeader(const Data &project);
    void writeSections(const Data &project);

    void write(const EngineryData &record);
    void write(const EngineryGroup &record);
    void write(const ClimateGroup::ThermoTarget &record);
    void write(const ClimateGroup::ThermoConsts &record);
    void write(const ClimateGroup::Thermostat &record);
    void write(const Location &record);
    void write(const Location::Arrangement &record);
    void write(const Location::Arrangement::Model &record);
    void write(const Location::Widget &record);
    void write(const Location::Model &record);
    void write(const Location::Model::Transition &record);
    void write(const Location::Model::Contol &record);
    void write(const Model &record);
    void write(const Model::Vertex &record);
    void write(const Model::Label &record);
    void write(const Model::Construction &record);
    void write(const Model::Surface &record);
    void write(const Model::NavSurface &record);
    void write(const Model::SharedSurface &record);

    Writer &nodes() { return m_out; }
    QByteArray take() { return m_out.take(); }

private:
    template <class R> void writeList(const std::vector<std::shared_ptr<R>> &records);
    void writeVec3(const Vec3 &v);
    void writeTypeFields(const EngineryData &record); // field 4

    unsigned m_format;
    Writer m_out;
};

} // namespace Vrel::Glent::Logic::Project
