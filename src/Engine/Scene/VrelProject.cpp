/*
 * Holds the project's locations and model geometries and drives location and arrangement changes.
 * setCurrent switches at once: it detaches the old location, attaches the new one, copies its
 * first arrangement, then emits curArrChanged before curLocChanged. changeLocation, setRoot and
 * back instead start a location animation that deletes itself when stopped, and nextAspect starts
 * an arrangement animation. beginLocChange and endLocChange pass the change notifications on to
 * the host and the current location.
 */
#include "Engine/Scene/VrelProject.h"

#include "Engine/Ani/VGLLocAni.h"
#include "Engine/Ani/VGLNextArrAni.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/ISceneControl.h"
#include "Engine/Scene/ISceneHost.h"

#include <QDebug>
#include <stdexcept>

namespace Vrel::Glent::Engine {

VrelProject::VrelProject(QObject *parent) : QObject(parent)
{
    // Registers Aspect by name so setAspect can be reached through queued connections and from
    // QML.
    qRegisterMetaType<Aspect>("Aspect");
}

VrelProject::~VrelProject()
{
    // Locations are shared: their shared pointers decide when they go, not the parent link.
    for (const QSharedPointer<ILocation> &l : qAsConst(m_locations)) {
        // Only locations still parented to this project are unparented; one reparented elsewhere
        // is left alone.
        if (l->parent() == this)
            l->setParent(nullptr);
    }
}

void VrelProject::setNavOpacity(float opacity)
{
    // An equal value emits nothing, so bindings on navOpacity are not re-evaluated.
    if (m_navOpacity == opacity)
        return;
    m_navOpacity = opacity;
    emit navOpacityChanged();
}

void VrelProject::addLocation(QSharedPointer<ILocation> location)
{
    if (!location)
        return;
    location->setParent(this);
    // A location with an identifier already present replaces the map entry; the earlier one keeps
    // this project as its parent.
    m_locations.insert(location->GetId(), location);
}

void VrelProject::addGeometry(int modelId, QSharedPointer<ModelGeometry> geometry)
{
    // A null geometry is stored as given; geometry() then returns null for that model, just as it
    // does for an unknown one.
    m_geometries.insert(modelId, geometry);
}

void VrelProject::setCurrentArrangement(const Arrangement &arrangement)
{
    // Emits even when the arrangement equals the current one, unlike setNavOpacity.
    m_currentArr = arrangement;
    emit curArrChanged();
}

void VrelProject::attach()
{
    if (QSharedPointer<ILocation> loc = currentLocation())
        loc->attach();
}

void VrelProject::detach()
{
    if (QSharedPointer<ILocation> loc = currentLocation())
        loc->detach();
}

QSharedPointer<ISceneControl> VrelProject::control(int modelId, int ctrlId) const
{
    QSharedPointer<ILocation> loc = currentLocation();
    if (!loc)
        return {};
    // An unknown model id gives a null model and so a null control.
    QSharedPointer<IModel> model = loc->models().value(modelId);
    return model ? model->control(ctrlId) : nullptr;
}

int VrelProject::findLocation(unsigned ctrlId) const
{
    // QMap iterates in ascending key order, so when several locations hold the active control the
    // lowest identifier wins.
    for (const QSharedPointer<ILocation> &loc : m_locations) {
        QSharedPointer<ISceneControl> c = loc->findControl(ctrlId);
        if (c && c->active())
            return loc->GetId();
    }
    throw std::runtime_error("Control not found");
}

QString VrelProject::locationName(int id) const
{
    // An unknown id gives an empty name, with no warning.
    QSharedPointer<ILocation> loc = get(id);
    return loc ? loc->name() : QString();
}

void VrelProject::setCurrent(int id)
{
    if (id == m_current)
        return;
    QSharedPointer<ILocation> next = get(id);
    if (!next) {
        qWarning() << "VrelProject::setCurrent: no location" << id;
        return;
    }
    // Read before anything changes, so a location without arrangements leaves the scene as it was.
    const Arrangement first = next->getFirstArrangement();
    // When nothing is current yet (m_current is -1), no old location is found and only the attach
    // happens.
    if (QSharedPointer<ILocation> old = currentLocation())
        old->detach();
    next->attach();
    // The arrangement copy is set and announced before m_current changes, so curArrChanged
    // handlers still see the old current location.
    m_currentArr = first;
    emit curArrChanged();
    m_current = id;
    emit curLocChanged();
}

void VrelProject::changeLocation(int target)
{
    if (target == m_current)
        return;
    QSharedPointer<ILocation> loc = get(target);
    if (!loc) {
        qWarning() << "VrelProject::changeLocation: no location" << target;
        return;
    }
    // Reached from QML and timers, where an exception would end the program: a target without
    // arrangements is refused here with a warning.
    if (loc->arrangements().isEmpty()) {
        qWarning() << "VrelProject::changeLocation: location" << target << "has no arrangements";
        return;
    }
    // The project keeps no pointer to the animation, so each call starts its own animation toward
    // the target.
    auto *ani = new Ani::VGLLocAni(loc);
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void VrelProject::setRoot()
{
    changeLocation(m_root);
}

void VrelProject::back()
{
    QSharedPointer<ILocation> loc = currentLocation();
    if (!loc)
        return;
    // With a path of ids [1, 5, 9], back goes to 5; with fewer than two entries it goes to the
    // root.
    const QVariantList path = loc->subLocations();
    if (path.size() < 2)
        changeLocation(m_root);
    else
        changeLocation(path.at(path.size() - 2).toInt());
}

void VrelProject::nextAspect()
{
    QSharedPointer<ILocation> loc = currentLocation();
    if (!loc)
        return;
    // The animation runs from the location's current arrangement to its next one and deletes
    // itself when stopped.
    auto *ani = new Ani::VGLNextArrAni();
    ani->setArrangements(loc->getCurrentArrangement(), loc->getNextArrangement());
    ani->start(QAbstractAnimation::DeleteWhenStopped);
}

void VrelProject::setAspect(Aspect aspect)
{
    // Only the on-screen copy changes its aspect; the location's own arrangements are not touched
    // here.
    m_currentArr.aspect = aspect;
    emit curArrChanged();
}

void VrelProject::beginLocChange()
{
    // The order is fixed: QML globals first, then the current location, then the logo. Without a
    // host, only the location is told.
    ISceneHost *host = ISceneHost::get();
    if (host)
        host->globalsBeginLocChange();
    if (QSharedPointer<ILocation> loc = currentLocation())
        loc->beginLocChange();
    if (host)
        host->logoBeginLocChange();
}

void VrelProject::endLocChange()
{
    // No host call is made here, unlike in beginLocChange.
    if (QSharedPointer<ILocation> loc = currentLocation())
        loc->endLocChange();
}

} // namespace Vrel::Glent::Engine
