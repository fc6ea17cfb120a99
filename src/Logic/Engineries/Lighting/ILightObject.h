#pragma once

#include "Logic/Engineries/EngineeringObject.h"
#include "Logic/Engineries/Lighting/ILightScene.h"

#include <QSharedPointer>

namespace Vrel::Glent::Logic::Engineries {

// What every light offers: on and off, its state, and a scene snapshot the lighting group stores and
// recalls. Every light also keeps `initial` (no report has arrived yet) apart from its validity, so
// its control can tell "nothing known yet" from "the controller says the light is faulty".
class ILightObject : public EngineeringObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn NOTIFY changed)

public:
    using EngineeringObject::EngineeringObject;
    ~ILightObject() override;

    // The light's state as a scene, applied back by load() (null does nothing) and compared by
    // isMatch() (false for null or a scene of another light kind).
    virtual QSharedPointer<ILightScene> save() const = 0;
    virtual void load(QSharedPointer<ILightScene> scene) = 0;
    virtual bool isMatch(QSharedPointer<ILightScene> scene) const = 0;

    bool isInitial() const { return m_initial; }

public slots:
    virtual void lightOn() = 0;
    virtual void lightOff() = 0;
    virtual bool isOn() const { return m_on; }
    virtual bool isOff() const { return !isOn(); }

protected:
    // Called at the end of every decoded report: the published validity follows isValid().
    void reported();

    bool m_on = false;
    bool m_initial = true;
};

} // namespace Vrel::Glent::Logic::Engineries
