#include "Compiler.h"

#include "DescriptionValues.h"

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;

OutProject Compiler::run()
{
    readHeader();
    readStoreys();
    buildSite();
    for (Storey &s : m_storeys)
        buildStorey(s);
    buildRoof();
    addScenarios();
    addPanels();
    linkDoorPhones();
    finishModels();
    buildLocations();
    buildGroups();
    return m_p;
}

void Compiler::readHeader()
{
    const QJsonObject h = m_d.value(QStringLiteral("project")).toObject();
    m_p.projectId = int(num(h.value(QStringLiteral("id")), QStringLiteral("project.id")));
    m_p.title = text(h.value(QStringLiteral("title")), QStringLiteral("project.title"), {}, true);
    m_p.caption = text(h.value(QStringLiteral("caption")), QStringLiteral("project.caption"), m_p.title);
    // No built-in PIN: a building with an alarm group must give its own (checked by the build).
    m_p.pin = text(h.value(QStringLiteral("pin")), QStringLiteral("project.pin"));
    m_p.revision = int(num(h.value(QStringLiteral("revision")), QStringLiteral("project.revision"), 1));
    m_p.rootLocationId = SiteLocation;

    const QJsonObject w = m_d.value(QStringLiteral("walls")).toObject();
    m_outer = num(w.value(QStringLiteral("outer")), QStringLiteral("walls.outer"), 30);
    m_inner = num(w.value(QStringLiteral("inner")), QStringLiteral("walls.inner"), 12);
    m_wallHeight = num(w.value(QStringLiteral("height")), QStringLiteral("walls.height"), 270);
    m_wallColor =
        color(w.value(QStringLiteral("color")), QStringLiteral("walls.color"), QColor(0xf3, 0xf0, 0xe9));
    m_outerColor =
        color(w.value(QStringLiteral("outerColor")), QStringLiteral("walls.outerColor"), m_wallColor);
    m_slabColor = color(w.value(QStringLiteral("slabColor")), QStringLiteral("walls.slabColor"),
                        QColor(0x9a, 0x96, 0x90));
}

// Door phones show the picture of the camera named in their description.
void Compiler::linkDoorPhones()
{
    for (const auto &link : m_doorPhoneCamera) {
        OutEnginery &e = m_p.engineries[link.first];
        const int cam = m_deviceByKey.value(link.second, 0);
        if (!link.second.isEmpty() && !cam)
            fail(QStringLiteral("door phone \"%1\"").arg(e.name),
                 QStringLiteral("no camera with key ") + link.second);
        e.cameraId = cam;
    }
}

// The site and storey meshes are complete once every piece of equipment has its surfaces; the
// roof was finished when it was built. The views then budget with the triangle counts.
void Compiler::finishModels()
{
    m_p.models.append(m_site->finish());
    for (Storey &s : m_storeys)
        m_p.models.append(s.mesh->finish());
    for (const OutModel &m : m_p.models)
        m_modelTriangles[m.id] = m.indices.size() / 3;
}

} // namespace Vrel::Glent::Tools::Building
