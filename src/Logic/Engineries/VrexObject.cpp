/*
 * Gives engineering objects a link to controller variables. Incoming variables arrive at
 * ProcessVariable, are split into channel, validity and value, and are handed to the subclass's
 * processVariable. Commands are encoded by the static helpers and leave through sendValue. m_link
 * is used for traffic, and m_linkAlive tells whether the link still exists, so neither the
 * destructor nor a send touches a destroyed link.
 */
#include "Logic/Engineries/VrexObject.h"

#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace Vrel::Glent::Logic::Engineries {

using Synchronizer::Value;
using Synchronizer::Variable;

VrexObject::VrexObject(qint32 type, quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                       QObject *parent)
    : TypedEngineery(type, devId, name, parent), m_link(link), m_linkAlive(&link)
{
}

VrexObject::~VrexObject()
{
    // Unregistering stops the link from handing this object's variables to it after it is freed.
    if (m_linkAlive)
        m_linkAlive->UnregisterEngObject(this);
}

void VrexObject::ProcessVariable(const Variable &variable)
{
    // Keeps only the channel. With devId 12, variable 3075 gives channel 3.
    processVariable(variable.getId() & 0xFFu, variable.isValid(), variable.getVal());
}

void VrexObject::processVariable(unsigned, bool, const Value &) {}

void VrexObject::listenVariable(unsigned index)
{
    // No registration in loopback mode, so no controller value ever reaches processVariable there.
    if (GetCoreOptions()->loopback())
        return;
    m_link.RegisterEngObject(variableId(index), this);
}

Value VrexObject::temperatureValue(double kelvin)
{
    // Rounded on the decimal value: 295.45 K is 29545 although 295.45 * 100 is a hair below it.
    const double hundredths = std::round(kelvin * 100.0 * 1e6) / 1e6;
    Value v;
    v.SetInt(unsigned(qint32(std::lround(hundredths))));
    return v;
}

Value VrexObject::colorValue(const QColor &color)
{
    Value::List parts;
    for (int c : {color.red(), color.green(), color.blue()}) {
        Value part;
        // Integer division truncates: 255 gives 100, 128 gives 50, 2 gives 0.
        part.SetInt(unsigned(c * 100 / 255));
        parts.append(part);
    }
    Value v;
    v.SetStruct(parts);
    return v;
}

QString VrexObject::chartRequest(const QDateTime &start, double stepSize, int count)
{
    QJsonObject request;
    request.insert(QStringLiteral("startTime"), start.toString(Qt::ISODate));
    request.insert(QStringLiteral("stepSize"), stepSize);
    // A count of 0 leaves the key out entirely, rather than sending "count": 0.
    if (count != 0)
        request.insert(QStringLiteral("count"), count);
    return QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
}

void VrexObject::sendValue(unsigned index, const Value &value)
{
    // m_link is a reference and would name a destroyed link here, so the command is logged and
    // dropped instead.
    if (!m_linkAlive) {
        qWarning() << "Command dropped, the link is gone:" << devId() << index;
        return;
    }
    m_link.SendVariable(Variable(variableId(index), value));
}

void VrexObject::sendInt(unsigned index, int value)
{
    Value v;
    // The value's bits are kept: a negative int goes out as its unsigned two's-complement form.
    v.SetInt(unsigned(value));
    sendValue(index, v);
}

void VrexObject::sendBool(unsigned index, bool value)
{
    Value v;
    v.SetBool(value);
    sendValue(index, v);
}

void VrexObject::sendString(unsigned index, const QString &value)
{
    Value v;
    v.SetString(value);
    sendValue(index, v);
}

void VrexObject::sendTemperature(unsigned index, double kelvin)
{
    sendValue(index, temperatureValue(kelvin));
}

void VrexObject::sendColor(unsigned index, const QColor &color)
{
    sendValue(index, colorValue(color));
}

void VrexObject::sendChartRequest(unsigned index, const QDateTime &start, double stepSize, int count)
{
    sendString(index, chartRequest(start, stepSize, count));
}

void VrexObject::logTypeError(const Value &value)
{
    qWarning() << "Incorrect value type:" << int(value.GetType());
}

} // namespace Vrel::Glent::Logic::Engineries
