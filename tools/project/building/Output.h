#pragma once

// The compiled building in the shape of the project file: header, equipment, groups, locations and
// models. The builder fills it; the project writer and the preview read it.

#include <QColor>
#include <QString>
#include <QVector3D>
#include <QVector>

namespace Vrel::Glent::Tools::Building {

struct OutVertex
{
    float px, py, pz, nx, ny, nz;
};

struct OutRange
{
    int start = 0;
    int count = 0;
};

struct OutConstruction : OutRange
{
    QColor color;
};

struct OutSurface : OutRange
{
    int controlId = 0;
    QString role;
};

struct OutNavSurface : OutRange
{
    int target = 0;
};

struct OutLabel
{
    int controlId = 0;
    QVector3D pos;
};

struct OutModel
{
    int id = 0;
    QVector<OutVertex> vertices;
    QVector<unsigned> indices;
    QVector<OutConstruction> constructions;
    QVector<OutSurface> surfaces;
    QVector<OutNavSurface> navSurfaces;
    QVector<OutLabel> labels;
};

struct OutModelPlacement
{
    int modelId = 0;
    bool visible = true;
};

struct OutWidget
{
    QString widgetType; // "Camera" or "TemperatureSensor"
    QString group;      // "Handling" or "Climate"
    int objectId = 0;
    QString caption;
    QString anchor;
    int x = 0, y = 0, width = 6, height = 7;
};

struct OutView
{
    QVector3D eye;
    QVector3D target;
    QString title;
    QVector<OutModelPlacement> models;
    QVector<OutWidget> widgets;
};

struct OutTransition
{
    int target = 0;
    bool lateral = false;
};

struct OutControl
{
    int objectId = 0;
    bool flag = true;
    bool hasView = false;
    OutView view; // the control's own camera view (cameras, door phones)
};

struct OutLocationModel
{
    int modelId = 0;
    QVector<OutTransition> transitions;
    QVector<OutControl> controls;
};

struct OutLocation
{
    int id = 0;
    QString code;
    QString name;
    QVector<OutView> views;
    QVector<int> path;
    QVector<OutLocationModel> models;
    QVector<int> engineries;
};

// One piece of equipment with what its typed record needs; the fixed parts (thermostat options,
// dynamic-light scenes, drive close modes) are filled in when the records are made.
struct OutEnginery
{
    int id = 0;
    QString type;
    QString designation;
    QString name;
    QString url;                             // camera stream
    int cameraId = 0;                        // door phone: the camera showing its visitor
    QString serial, sipAddress, sipPassword; // panel
    bool hasStatus = false;
    QString statusCaption;
    int statusIcon = 0;
    int locationId = 0; // where it was placed (not written; used for groups and checks)
};

struct OutGroup
{
    int id = 0;
    QString kind;
    int locationId = 0;
    bool hasTemperature = false, hasThermoregulator = false, hasFan = false,
         hasHeatedFloor = false; // climate
    QVector<int> members;
};

struct OutProject
{
    QString formatVersion = QStringLiteral("3.0");
    int projectId = 0;
    QString title;
    int revision = 1;
    QString owner = QStringLiteral("demo");
    QString pin;
    int rootLocationId = 0;
    QString caption;
    QVector<OutEnginery> engineries;
    QVector<OutGroup> groups;
    QVector<OutLocation> locations; // the root location first
    QVector<OutModel> models;
};

} // namespace Vrel::Glent::Tools::Building
