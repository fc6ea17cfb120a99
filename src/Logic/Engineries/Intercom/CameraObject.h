#pragma once

#include "Logic/Engineries/EngineeringObject.h"

namespace Vrel::Glent::Logic::Project {
class Camera;
}

namespace Vrel::Glent::Logic::Engineries {

// A camera: the address and codec of its video stream, played by the camera viewers (its bar, the
// camera wall, the door phone that shows its entrance). It has no controller channels.
class CameraObject : public EngineeringObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ getPath CONSTANT)
    Q_PROPERTY(QString codec READ getCodec CONSTANT)

public:
    CameraObject(const Project::Camera &record, Synchronizer::VrexManager &link, QObject *parent = nullptr);

    Q_INVOKABLE QString getPath() const { return m_path; }
    Q_INVOKABLE QString getCodec() const { return m_codec; }
    bool isValid() const override { return true; }

    // The camera's scene control (Controls::Intercom::CameraControl), with the placement's own view.
    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

private:
    QString m_path;
    QString m_codec;
};

} // namespace Vrel::Glent::Logic::Engineries
