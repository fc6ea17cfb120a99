/*
 * Registers the intercom family's makers in order: the camera widget maker, then a maker under the
 * key "Camera" that builds a CameraObject on the first link, then the call kinds.
 */
#include "Logic/Engineries/Intercom/IntercomKinds.h"

#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Intercom/CallKinds.h"
#include "Logic/Engineries/Intercom/CameraObject.h"
#include "Logic/Gadjets/CameraWidget.h"
#include "Logic/Project/Records/Camera.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries::Intercom {

void registerKinds()
{
    using Data::Engineries;
    Gadjets::CameraWidget::registerMaker();
    Engineries::registerObject(QStringLiteral("Camera"),
                               [](const Project::EngineryData &record, Synchronizer::VrexManager &controller,
                                  Synchronizer::VrexManager &) -> Engineries::ObjectPtr {
                                   // The key alone does not guarantee the record's class. A record
                                   // of another class is logged, and an empty ObjectPtr is
                                   // returned instead of a camera.
                                   const auto *camera = dynamic_cast<const Project::Camera *>(&record);
                                   if (!camera) {
                                       qDebug().noquote() << "Camera record of another class:" << record.id;
                                       return {};
                                   }
                                   // The camera is bound to the first link passed to the maker.
                                   return Engineries::ObjectPtr(new CameraObject(*camera, controller));
                               });
    registerCallKinds();
}

} // namespace Vrel::Glent::Logic::Engineries::Intercom
