#pragma once

#include "Logic/Engineries/TypedEngineery.h"
#include "Synchronizer/IVariableProcessor.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>

namespace Vrel::Glent::Synchronizer {
class VrexManager;
}

namespace Vrel::Glent::Logic::Engineries {

// An engineering object bound to controller variables. Its variables are devId * 256 + index, index
// being the channel (0..255): feedback channels are registered with the link, commands go out
// through the send helpers. Destroying the object takes its channels back from the link, so a link
// that outlives the project (the intercom link, a controller link kept across a reload) never hands
// a variable to a freed object: such variables wait, parked, for the next object of that device.
class VrexObject : public TypedEngineery, public Synchronizer::IVariableProcessor
{
    Q_OBJECT

public:
    VrexObject(qint32 type, quint32 devId, const QString &name, Synchronizer::VrexManager &link,
               QObject *parent = nullptr);
    ~VrexObject() override;

    // Entry point of the link: splits off the channel (low 8 bits) and decodes.
    void ProcessVariable(const Synchronizer::Variable &variable) override;
    // Per-class decoder of one channel; the default ignores everything.
    virtual void processVariable(unsigned index, bool valid, const Synchronizer::Value &value);
    Q_INVOKABLE virtual bool isValid() const = 0;
    Q_INVOKABLE bool vrexIsValid() const { return true; }

    Synchronizer::VrexManager &link() const { return m_link; }
    // The link identifier of one of this object's channels.
    quint32 variableId(unsigned index) const { return devId() * 256u + (index & 0xFFu); }

    // Encodings of the commands (each also used by the concrete objects).
    static Synchronizer::Value temperatureValue(double kelvin);
    static Synchronizer::Value colorValue(const QColor &color);
    static QString chartRequest(const QDateTime &start, double stepSize, int count);

protected:
    // Registers a feedback channel with the link (nothing in loopback mode).
    void listenVariable(unsigned index);

    void sendInt(unsigned index, int value);
    void sendBool(unsigned index, bool value);
    void sendString(unsigned index, const QString &value);
    // INT hundredths of a kelvin, rounded half away from zero.
    void sendTemperature(unsigned index, double kelvin);
    // STRUCT of three INT percentages (red, green, blue); alpha is not sent.
    void sendColor(unsigned index, const QColor &color);
    // STRING holding {"startTime": ISO text, "stepSize": seconds, "count": n (left out when 0)}.
    void sendChartRequest(unsigned index, const QDateTime &start, double stepSize, int count);
    void sendValue(unsigned index, const Synchronizer::Value &value);

    // Logs a value of the wrong type ("Incorrect value type:" and the type code received).
    static void logTypeError(const Synchronizer::Value &value);

private:
    Synchronizer::VrexManager &m_link;
    // Whether the link still exists when this object goes (the link may be destroyed first).
    QPointer<Synchronizer::VrexManager> m_linkAlive;
};

} // namespace Vrel::Glent::Logic::Engineries
