#pragma once

// One compilation of a building description: the state shared by its steps (the storeys and rooms
// read so far, the meshes being filled, the equipment placed, the ids handed out) and the steps
// themselves, each in the file of its element: the description header and the order of the steps
// (Compiler.cpp), storeys and rooms as read (StoreyReader.cpp), walls, openings and floors
// (StoreyBuilder.cpp), furniture (FurnitureBuilder.cpp), equipment and its control surfaces
// (EquipmentPlacer.cpp), the site (SiteBuilder.cpp), the roof (RoofBuilder.cpp), scenarios and
// panels (SpecialsBuilder.cpp), locations with their views (ViewBuilder.cpp) and groups
// (GroupBuilder.cpp).

#include "MeshBuilder.h"
#include "Output.h"
#include "WallPlanner.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>

namespace Vrel::Glent::Tools::Building {

class Compiler
{
public:
    explicit Compiler(const QJsonObject &description) : m_d(description) {}
    OutProject run();

    // The compiler's picture of the building while it is built.
    struct Window
    {
        QPointF a, b;   // sides on the wall's middle line
        QPointF inward; // into the room
        double thickness;
        double sill, top; // absolute heights
    };

    struct Room
    {
        QString key, name, code, where;
        QPolygonF poly;
        QColor floor;
        int storey = 0;
        int location = 0;
        QJsonObject json;
        QVector<Window> windows;
        QVector<int> devices;
        QVector<OutControl> controls;
        QVector<int> neighbours;
        bool hasCamera = false;
    };

    struct Storey
    {
        QString name, code, where;
        double elevation = 0, wallHeight = 270, slab = 20;
        int number = 0;
        int location = 0;
        int model = 0;
        QVector<int> rooms;
        QVector<OutControl> controls;
        std::shared_ptr<MeshBuilder> mesh;
        QRectF footprint;
    };

private:
    static constexpr int SiteLocation = 1;
    static constexpr int SiteModel = 1;
    // The scene draws models in the order of their ids and clears depth between them, so the roof
    // takes an id above every storey to cover the storeys below it.
    static constexpr int RoofModel = 99;
    static constexpr int FirstStorey = 10;
    static constexpr int FirstRoom = 100;
    static constexpr int FirstDevice = 1001;
    static constexpr int FirstGroup = 90001;

    // Where equipment goes: the mesh that takes its surfaces, the floor and ceiling heights, the
    // room (none on the site) and the list its controls join.
    struct Place
    {
        MeshBuilder &mesh;
        double floorZ;
        double ceilingZ;
        Room *room;
        QVector<OutControl> &controls;
    };

    // Description header and wall defaults
    void readHeader();
    void linkDoorPhones();
    void finishModels();

    // Storeys and rooms as described; repeated storeys are unrolled
    void readStoreys();
    void readStorey(const QJsonObject &so, const QString &where);
    void readRoom(const QJsonObject &ro, const QString &where, Storey &s, int index, bool repeated);

    // Floors, walls and openings of one storey, then its rooms' contents
    void buildStorey(Storey &s);
    void layFloor(const Storey &s, const Room &room);
    void readOpenings(Room &room, int roomIndex, const char *name, bool window,
                      QVector<WallPlanner::Opening> &openings);
    void buildWalls(const Storey &s, const WallPlanner &planner);
    void buildOpenings(const Storey &s, const WallPlanner &planner);
    void linkNeighbours(const Storey &s, const WallPlanner &planner);
    void fillRooms(Storey &s);

    void buildFurniture(const QJsonArray &list, const QString &where, MeshBuilder &mesh, double z,
                        const QPolygonF &area);

    // Equipment: each piece one device with its control surfaces
    void placeEquipment(const QJsonArray &list, const QString &where, const Place &place);
    void placeOnWindows(const QJsonObject &e, const QString &w, const QString &name, const Place &place);
    void placeOnGrid(const QJsonObject &e, const QString &w, const QString &name, const Place &place);
    void placeAlone(const QJsonObject &e, const QString &w, const QString &type, const QString &name,
                    const Place &place);
    void placeOne(const QJsonObject &e, const QString &w, const Place &place, const QPointF &at,
                  int windowIndex, const QString &name);
    void registerKey(const QString &key, const QString &w, const Room *room, int device);
    void mountCamera(const QJsonObject &e, const QString &w, const Place &place, const QPointF &at,
                     OutEnginery &dev, OutControl &control);

    void buildSite();
    void buildRoof();
    void addScenarios();
    void addPanels();

    // Locations with their views, transitions, controls and widgets
    void buildLocations();
    void addSiteLocation();
    void addStoreyLocation(int storeyIndex, const QVector<int> &scenarioIds);
    void addRoomLocation(const Room &r, const QVector<int> &scenarioIds);
    // A widget tile of the object, captioned with its name.
    OutWidget widget(const QString &type, const QString &group, int objectId, const QString &anchor) const;
    OutWidget cameraWidget(int camera) const;
    OutWidget chartWidget(int sensor) const;
    QVector<OutModelPlacement> placements(int storeyIndex, bool roof) const;
    int triangles(int model) const;

    void buildGroups();
    void addGroups(int location, const QVector<int> &devices, const QMap<int, const OutEnginery *> &byId);

    const QJsonObject m_d;
    OutProject m_p;
    QVector<Storey> m_storeys;
    QVector<Room> m_rooms;
    QMap<QString, int> m_roomByKey;
    QMap<QString, int> m_deviceByKey;
    QVector<QPair<int, QString>> m_doorPhoneCamera; // device index, camera key
    std::unique_ptr<MeshBuilder> m_site;
    QVector<OutControl> m_siteControls;
    QVector<int> m_siteDevices;
    QMap<int, int> m_modelTriangles;
    double m_outer = 30, m_inner = 12, m_wallHeight = 270;
    QColor m_wallColor, m_outerColor, m_slabColor;
    int m_nextDevice = FirstDevice;
    int m_nextGroup = FirstGroup;
    int m_firstCamera = 0;
};

} // namespace Vrel::Glent::Tools::Building
