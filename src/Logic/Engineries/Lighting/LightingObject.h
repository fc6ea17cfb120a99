#pragma once

#include "Logic/Engineries/GroupObject.h"
#include "Logic/Engineries/Lighting/StoredLightObject.h"

#include <QVector>

namespace Vrel::Glent::Logic::Engineries {

// The lights of one room or storey as a group. With the controller it mirrors the group flags the
// controller reports and sends the group commands; in loopback mode it acts on its member lights and
// computes the flags from them. Channels: 0 all on, 1 all off (BOOL true); 2 all on, 3 all off
// (BOOL feedback); 4 store scene 1, 5 recall scene 1 (BOOL true); 6 matches scene 1 (BOOL feedback);
// 7 store scene 2, 8 recall scene 2 (BOOL true); 9 matches scene 2 (BOOL feedback).
class LightingObject : public GroupObject
{
    Q_OBJECT
    Q_PROPERTY(bool allOn READ IsAllOn NOTIFY changed)
    Q_PROPERTY(bool allOff READ IsAllOff NOTIFY changed)
    Q_PROPERTY(bool matchScene1 READ IsMatchScene1 NOTIFY changed)
    Q_PROPERTY(bool matchScene2 READ IsMatchScene2 NOTIFY changed)

public:
    enum Channel : unsigned {
        IdxAllOn = 0,
        IdxAllOff = 1,
        IdxIsAllOn = 2,
        IdxIsAllOff = 3,
        IdxSave1 = 4,
        IdxLoad1 = 5,
        IdxMatch1 = 6,
        IdxSave2 = 7,
        IdxLoad2 = 8,
        IdxMatch2 = 9,
    };

    LightingObject(const Project::EngineryGroup &record, const Members &members,
                   Synchronizer::VrexManager &link, QObject *parent = nullptr);
    ~LightingObject() override;

    bool isValid() const override;
    const QVector<StoredLightObject> &lights() const { return m_lights; }

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;

    // A new binding of the lighting side bar to this group.
    QSharedPointer<Bars::IBar> getBar() override;

public slots:
    void LightOn();
    void LightOff();
    void SaveScene1() { saveScene(1); }
    void SaveScene2() { saveScene(2); }
    void LoadScene1() { loadScene(1); }
    void LoadScene2() { loadScene(2); }
    bool IsAllOn() const { return m_allOn; }
    bool IsAllOff() const { return m_allOff; }
    bool IsMatchScene1() const { return m_match1; }
    bool IsMatchScene2() const { return m_match2; }
    // Adds a member light (loopback mode); the flags follow its changes.
    void AddObject(QSharedPointer<ILightObject> light);
    // Loopback mode: recomputes the flags from the members.
    void OnStateChange();

private:
    void saveScene(int n);
    void loadScene(int n);

    QVector<StoredLightObject> m_lights;
    bool m_allOnValid = false;
    bool m_allOffValid = false;
    bool m_match1Valid = false;
    bool m_match2Valid = false;
    bool m_allOn = false;
    bool m_allOff = false;
    bool m_match1 = false;
    bool m_match2 = false;
};

} // namespace Vrel::Glent::Logic::Engineries
