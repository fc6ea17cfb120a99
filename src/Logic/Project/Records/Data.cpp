/*
 * Loads a project stream. The version tag picks a format number, the header is read with that
 * number, and then sections are read until the end. The first element of each section names it.
 * Engineries and groups are appended across repeated sections, while locations and models are
 * replaced by the last section of that name. Sections with any other name are read and skipped.
 */
#include "Logic/Project/Records/Data.h"

#include "Logic/Project/Format/RecordFields.h"

namespace Vrel::Glent::Logic::Project {

unsigned Data::formatNumberOf(const QString &tag)
{
    if (tag == QLatin1String("TF04"))
        return 4;
    if (tag == QLatin1String("TF05"))
        return 5;
    if (tag == QLatin1String("TF06"))
        return 6;
    if (tag == QLatin1String("TF07"))
        return 7;
    return 0;
}

template <class Node> void Data::loadHeader(const Node &header, unsigned number)
{
    // Format 4 headers have seven elements and later formats add the caption, so any other count
    // fails before a field is read.
    const size_t expected = number == 4 ? 7 : 8;
    if (header.childCount() != expected)
        Loader::fail(WrongHeaderFormat);
    auto fields = header.fields();
    formatVersion = fields.next()->getText();
    projectId = fields.next()->getInt();
    title = fields.next()->getText();
    revision = fields.next()->getInt();
    owner = fields.next()->getText();
    pin = fields.next()->getText();
    rootLocationId = fields.next()->getInt();
    if (number >= 5)
        caption = fields.next()->getText();
}

// Explicit instantiations for both node types, since the template body exists only in this file.
template void Data::loadHeader(const Loader::Data &, unsigned);
template void Data::loadHeader(const Loader::NodeView &, unsigned);

void Data::load(Loader &loader)
{
    load(loader, {});
}

void Data::load(Loader &loader, const std::function<void(const std::shared_ptr<Model> &)> &onModel)
{
    const unsigned number = formatNumberOf(loader.readVersion());
    if (number == 0)
        Loader::fail(WrongProjectVersion);
    formatNumber = number;
    loadHeader(loader.readView(number), number);

    while (!loader.atEnd()) {
        const Loader::NodeView section = loader.readView(number);
        auto fields = section.fields();
        const QString name = fields.next().getText();
        if (name == QLatin1String("Engineries")) {
            // The count includes the section's name element, hence the minus one, and the
            // reservation grows on top of records from earlier sections.
            engineries.reserve(engineries.size() + fields.count() - 1);
            while (fields.hasNext())
                engineries.push_back(EngineryData::create(fields.next()));
        } else if (name == QLatin1String("Subgineries")) {
            groups.reserve(groups.size() + fields.count() - 1);
            while (fields.hasNext())
                groups.push_back(EngineryGroup::create(fields.next()));
        } else if (name == QLatin1String("Locations")) {
            locations = Loader::NodeView::getObjectsVector<Location>(fields);
        } else if (name == QLatin1String("Models")) {
            std::vector<std::shared_ptr<Model>> read;
            read.reserve(fields.count() - fields.position());
            while (fields.hasNext()) {
                read.push_back(std::make_shared<Model>(fields.next()));
                if (onModel)
                    onModel(read.back());
            }
            // The callback sees each model before the section is complete, but the list is moved
            // into models only after the whole section is read.
            models = std::move(read);
        }
    }
}

} // namespace Vrel::Glent::Logic::Project
