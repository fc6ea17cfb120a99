/*
 * Keeps a static registry of panels alongside the door-phone pool, since each panel is also a door
 * phone. The settings' panel index picks one entry as the current panel, whose account the
 * intercom directory hands out. Panels copy their type, serial and intercom account from the
 * record and give no 3D control.
 */
#include "Logic/Engineries/Intercom/PanelObject.h"

#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Project/Records/Panel.h"
#include "System/CoreOptions.h"

#include <algorithm>

namespace Vrel::Glent::Logic::Engineries {

namespace {

std::vector<PanelObject *> &panels()
{
    static std::vector<PanelObject *> list; // global: the selected panel is looked up by index
    return list;
}

} // namespace

PanelObject::PanelObject(const Project::Panel &record, Synchronizer::VrexManager &companion, QObject *parent)
    : DoorPhoneObject(Panel, record, companion, parent), m_type(record.panelInfo), m_serial(record.serial)
{
    // Without a sip entry, the address and password stay empty.
    if (record.sip) {
        m_sipAddress = record.sip->sipAddress;
        m_sipPassword = record.sip->sipPassword;
    }
    panels().push_back(this);
}

PanelObject::~PanelObject()
{
    auto &list = panels();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<PanelObject *> &PanelObject::PanelPoll()
{
    return panels();
}

PanelObject *PanelObject::CurrentPanel()
{
    const int index = currentPanelIndex();
    const auto &list = panels();
    // With two panels, index 2 or -1 gives null, and index 1 gives the second one built.
    if (index < 0 || size_t(index) >= list.size())
        return nullptr;
    return list[size_t(index)];
}

int PanelObject::currentPanelIndex()
{
    return GetCoreOptions()->PanelIndex();
}

void PanelObject::setCurrentPanelIndex(int index)
{
    // Only the stored option changes; the panel list is untouched.
    GetCoreOptions()->setPanelIndex(index);
}

QSharedPointer<Controls::IEngineeringControl3D> PanelObject::getControl(ControlRecord)
{
    // A null control: panels are not drawn.
    return {};
}

} // namespace Vrel::Glent::Logic::Engineries
