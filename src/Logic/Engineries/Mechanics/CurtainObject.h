#pragma once

#include "Logic/Engineries/Mechanics/FeedbackFlag.h"
#include "Logic/Engineries/Mechanics/MechObject.h"

#include <QTimer>

namespace Vrel::Glent::Logic::Engineries::Mechanics {

// A curtain: one axis, open <-> closed. Commands open (0), close (3), stop (6), all BOOL true;
// feedback opening (1), opened (2), closing (4), closed (5), stopped (7), all BOOL, and the
// closeness level (9, INT 0..100).
class CurtainObject : public MechObject
{
    Q_OBJECT

public:
    CurtainObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                  QObject *parent = nullptr);
    ~CurtainObject() override;

    void open() override;
    void close() override;
    void stop() override;

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;
    // Opening, closing and stopped are all known.
    bool isValid() const override;

    bool IsOpening() const;
    bool IsOpened() const;
    bool IsClosing() const;
    bool IsClosed() const;
    bool IsStopped() const;
    int ClosenessLevel() const;

    bool running() const override;
    bool isOpened() const override { return IsOpened(); }
    bool isClosed() const override { return IsClosed(); }
    int closenessLevel() const override { return ClosenessLevel(); }
    int demoMotion() const { return m_motion; }

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

protected:
    // For the roller shutter, which starts with nothing known.
    CurtainObject(qint32 type, const Project::EngineryData &record, Synchronizer::VrexManager &link,
                  QObject *parent);

private slots:
    void doClose();

private:
    void startDemo(int motion);
    void notify();

    int m_motion = Still;
    QTimer m_demoTimer;
    FeedbackFlag m_opening, m_opened, m_closing, m_closed, m_stopped;
    int m_level = 0;
    bool m_levelValid = false;
};

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
