#pragma once

#include <QString>
#include <QVector>

namespace Vrel::Glent::Synchronizer {

class VrexManager;

// What the intercom link needs to know of the shown project: the panel this program runs on (its
// intercom account) and the door phones to register. The equipment layer implements it and hands it
// to the link; the link never sees the objects themselves.
class IIntercomDirectory
{
public:
    struct Account
    {
        quint32 devId = 0; // 0: no panel selected
        QString address;
        QString password;
    };
    struct DoorPhone
    {
        quint32 devId = 0;
        QString address;
        QString name;
    };

    // The account of the selected panel; empty (device 0) when the selected index names no panel.
    virtual Account currentPanel() const = 0;
    // Every door phone of the project, panels included, in construction order.
    virtual QVector<DoorPhone> doorPhones() const = 0;
    // Registers the identifiers of every door phone with the link (after the link emptied its
    // receiver table, or after the project changed).
    virtual void attachReceivers(VrexManager &link) = 0;

protected:
    ~IIntercomDirectory() = default;
};

} // namespace Vrel::Glent::Synchronizer
