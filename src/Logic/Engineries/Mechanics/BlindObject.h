#pragma once

#include "Logic/Engineries/Mechanics/FeedbackFlag.h"
#include "Logic/Engineries/Mechanics/MechObject.h"

#include <QTimer>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

// A blind: the curtain's axis plus the slat angle (-90..90 degrees). Extra commands rotate towards
// minus (10), towards plus (13) and stop rotating (16); extra feedback rotating towards minus (11),
// at the minus end (12), rotating towards plus (14), at the plus end (15), rotation stopped (17),
// all BOOL, and the angle (19, INT).
class BlindObject : public MechObject
{
    Q_OBJECT
    Q_PROPERTY(int rotationAngle READ rotationAngle NOTIFY changed)

public:
    enum RotationChannel : unsigned {
        IdxRotateMinus = 10,
        IdxRotatingMinus = 11,
        IdxMinusEnd = 12,
        IdxRotatePlus = 13,
        IdxRotatingPlus = 14,
        IdxPlusEnd = 15,
        IdxRotateStop = 16,
        IdxRotationStopped = 17,
        IdxAngle = 19,
    };
    enum Rotation { NoRotation = 0, RotatingMinus = 1, RotatingPlus = 2 };
    static constexpr int DemoAngleStep = 10;

    BlindObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                QObject *parent = nullptr);
    ~BlindObject() override;

    void open() override;
    void close() override;
    // Stops both movements: the travel (6) and then the rotation (16).
    void stop() override;
    Q_INVOKABLE void rotateMinus();
    Q_INVOKABLE void rotatePlus();

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    // Every feedback channel is known.
    bool isValid() const override;

    bool isOpened() const override;
    bool isClosed() const override;
    int closenessLevel() const override { return m_level; }
    int rotationAngle() const { return m_angle; }
    bool running() const override;
    int demoMotion() const { return m_motion; }
    int demoRotation() const { return m_rotation; }

    // One loopback step of the angle.
    static int stepAngle(int angle, int rotation);

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

private slots:
    void doClose();
    void doRotate();

private:
    void notify();

    int m_motion = Still;
    int m_rotation = NoRotation;
    QTimer m_demoTimer;
    QTimer m_rotationTimer;
    FeedbackFlag m_opening, m_opened, m_closing, m_closed, m_stopped;
    int m_level = 0;
    bool m_levelValid = false;
    FeedbackFlag m_rotatingMinus, m_minusEnd, m_rotatingPlus, m_plusEnd, m_rotationStopped;
    int m_angle = 0;
    bool m_angleValid = false;
};

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
