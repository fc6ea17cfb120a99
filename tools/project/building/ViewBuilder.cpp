// Locations: the site, each storey and each room, with their views (fitted to what they show),
// the models they show, the transitions to the locations below them, their controls and widgets.
#include "Compiler.h"

#include "DescriptionValues.h"
#include "ViewFitter.h"

namespace Vrel::Glent::Tools::Building {

using namespace DescriptionValues;

namespace {

using Angles = QVector<QPair<double, double>>;

// "views": one to three [azimuth, elevation] pairs; more are ignored.
Angles viewAngles(const QJsonValue &v, const Angles &def, const QString &where)
{
    if (v.isUndefined() || v.isNull())
        return def;
    Angles out;
    const QJsonArray a = v.toArray();
    for (int i = 0; i < a.size() && i < 3; ++i) {
        const QJsonArray p = a[i].toArray();
        if (p.size() != 2)
            fail(where, QStringLiteral("views are [azimuth, elevation] pairs"));
        out.append({p[0].toDouble(), p[1].toDouble()});
    }
    if (out.isEmpty())
        fail(where, QStringLiteral("one to three views are required"));
    return out;
}

// One view per pair of angles on the box lo..hi; the first is titled with the location's name,
// the others "name (2)", "name (3)".
QVector<OutView> fittedViews(const QVector3D &lo, const QVector3D &hi, const Angles &angles,
                             const QString &name, const QVector<OutModelPlacement> &models)
{
    QVector<OutView> views;
    for (int i = 0; i < angles.size(); ++i) {
        const ViewFitter::View v = ViewFitter::fit(lo, hi, angles[i].first, angles[i].second);
        OutView out;
        out.eye = v.eye;
        out.target = v.target;
        out.title = i == 0 ? name : QStringLiteral("%1 (%2)").arg(name).arg(i + 1);
        out.models = models;
        views.append(out);
    }
    return views;
}

// Controls that open a view through their device show the same models as their location.
void showModels(QVector<OutControl> &controls, const QVector<OutModelPlacement> &models)
{
    for (OutControl &c : controls)
        if (c.hasView)
            c.view.models = models;
}

} // namespace

void Compiler::buildLocations()
{
    QVector<int> scenarioIds;
    for (const OutEnginery &e : m_p.engineries)
        if (e.type == QLatin1String("Scenario") && e.hasStatus)
            scenarioIds.append(e.id);
    addSiteLocation();
    for (int si = 0; si < m_storeys.size(); ++si)
        addStoreyLocation(si, scenarioIds);
    for (const Room &r : m_rooms)
        addRoomLocation(r, scenarioIds);
}

// The site: everything shown, the storeys reached through their facades.
void Compiler::addSiteLocation()
{
    const QJsonObject site = m_d.value(QStringLiteral("site")).toObject();
    OutLocation s;
    s.id = SiteLocation;
    s.code = text(site.value(QStringLiteral("code")), "site.code", QStringLiteral("0"));
    s.name = text(site.value(QStringLiteral("name")), "site.name", m_p.title);
    s.path = {SiteLocation};
    QVector<OutModelPlacement> all;
    all.append({SiteModel, true});
    all.append({RoofModel, true});
    for (const Storey &st : m_storeys)
        all.append({st.model, true});
    QRectF area;
    for (const Storey &st : m_storeys)
        area |= st.footprint;
    const QVector3D lo(float(area.left() - 150), float(area.top() - 150), -25);
    const QVector3D hi(float(area.right() + 150), float(area.bottom() + 150),
                       float(m_storeys.last().elevation + m_storeys.last().wallHeight + 150));
    const Angles angles =
        viewAngles(site.value(QStringLiteral("views")), {{-60, 28}, {-125, 35}, {35, 50}}, "site.views");
    s.views = fittedViews(lo, hi, angles, s.name, all);
    if (m_firstCamera)
        s.views[0].widgets.append(cameraWidget(m_firstCamera));
    OutLocationModel siteModel;
    siteModel.modelId = SiteModel;
    siteModel.controls = m_siteControls;
    s.models.append(siteModel);
    for (const Storey &st : m_storeys)
        s.models.append({st.model, {{st.location, false}}, {}});
    s.engineries = m_siteDevices;
    showModels(s.models[0].controls, all);
    m_p.locations.append(s);
}

// A storey: its rooms reached through their floors, a temperature chart of its first sensor.
void Compiler::addStoreyLocation(int storeyIndex, const QVector<int> &scenarioIds)
{
    const Storey &st = m_storeys[storeyIndex];
    OutLocation l;
    l.id = st.location;
    l.code = st.code;
    l.name = st.name;
    l.path = {SiteLocation, st.location};
    const QVector<OutModelPlacement> models = placements(storeyIndex, false);
    const QVector3D lo(float(st.footprint.left()), float(st.footprint.top()), float(st.elevation));
    const QVector3D hi(float(st.footprint.right()), float(st.footprint.bottom()),
                       float(st.elevation + st.wallHeight));
    l.views = fittedViews(lo, hi, {{-65, 58}, {115, 58}}, st.name, models);
    OutLocationModel m;
    m.modelId = st.model;
    for (int ri : st.rooms)
        m.transitions.append({m_rooms[ri].location, false});
    m.controls = st.controls;
    showModels(m.controls, models);
    l.models.append(m);
    int chart = 0;
    for (int ri : st.rooms)
        for (int id : m_rooms[ri].devices)
            for (const OutEnginery &e : m_p.engineries)
                if (e.id == id && e.type == QLatin1String("TemperatureSensor") && !chart)
                    chart = id;
    if (chart)
        l.views[0].widgets.append(chartWidget(chart));
    l.engineries = scenarioIds;
    m_p.locations.append(l);
}

// A room: its neighbours reached through the floor, the picture of its camera in the first view
// and the chart of its temperature sensor in the second.
void Compiler::addRoomLocation(const Room &r, const QVector<int> &scenarioIds)
{
    const Storey &st = m_storeys[r.storey];
    OutLocation l;
    l.id = r.location;
    l.code = r.code;
    l.name = r.name;
    l.path = {SiteLocation, st.location, r.location};
    const QVector<OutModelPlacement> models = placements(r.storey, false);
    const QRectF b = r.poly.boundingRect();
    const QVector3D lo(float(b.left() - 20), float(b.top() - 20), float(st.elevation));
    const QVector3D hi(float(b.right() + 20), float(b.bottom() + 20),
                       float(st.elevation + st.wallHeight * 0.6));
    const Angles angles = viewAngles(r.json.value(QStringLiteral("views")), {{-70, 62}, {-120, 60}, {60, 70}},
                                     r.where + ".views");
    l.views = fittedViews(lo, hi, angles, r.name, models);
    OutLocationModel m;
    m.modelId = st.model;
    for (int n : r.neighbours)
        m.transitions.append({m_rooms[n].location, true});
    m.controls = r.controls;
    showModels(m.controls, models);
    l.models.append(m);
    for (int id : r.devices) {
        const OutEnginery *e = nullptr;
        for (const OutEnginery &x : m_p.engineries)
            if (x.id == id)
                e = &x;
        if (e && e->type == QLatin1String("Camera") && l.views[0].widgets.isEmpty())
            l.views[0].widgets.append(cameraWidget(id));
        if (e && e->type == QLatin1String("TemperatureSensor") && l.views.size() > 1 &&
            l.views[1].widgets.isEmpty())
            l.views[1].widgets.append(chartWidget(id));
    }
    l.engineries = r.devices + scenarioIds;
    m_p.locations.append(l);
}

OutWidget Compiler::widget(const QString &type, const QString &group, int objectId,
                           const QString &anchor) const
{
    OutWidget w;
    w.widgetType = type;
    w.group = group;
    w.objectId = objectId;
    for (const OutEnginery &e : m_p.engineries)
        if (e.id == objectId)
            w.caption = e.name;
    w.anchor = anchor;
    return w;
}

OutWidget Compiler::cameraWidget(int camera) const
{
    return widget(QStringLiteral("Camera"), QStringLiteral("Handling"), camera, QStringLiteral("RightDown"));
}

OutWidget Compiler::chartWidget(int sensor) const
{
    return widget(QStringLiteral("TemperatureSensor"), QStringLiteral("Climate"), sensor,
                  QStringLiteral("RightUp"));
}

int Compiler::triangles(int model) const
{
    return m_modelTriangles.value(model);
}

// Storey and room views: the storey itself, the storeys below it as far as the triangle budget
// allows (so an upper floor does not float), the site around the building; never the roof.
QVector<OutModelPlacement> Compiler::placements(int storeyIndex, bool roof) const
{
    QVector<OutModelPlacement> out;
    out.append({SiteModel, true});
    out.append({RoofModel, roof});
    int budget = 30000 - triangles(SiteModel) - triangles(m_storeys[storeyIndex].model);
    for (int i = 0; i < m_storeys.size(); ++i) {
        bool visible = roof || i == storeyIndex;
        if (!visible && i < storeyIndex && storeyIndex - i <= 2 && triangles(m_storeys[i].model) < budget) {
            visible = true;
            budget -= triangles(m_storeys[i].model);
        }
        out.append({m_storeys[i].model, visible});
    }
    return out;
}

} // namespace Vrel::Glent::Tools::Building
