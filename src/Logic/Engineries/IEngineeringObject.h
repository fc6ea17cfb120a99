#pragma once

#include "Logic/Engineries/IObjectHost.h"

#include <QObject>
#include <QString>

namespace Vrel::Glent::Logic::Engineries {

// The engine-side face of one piece of equipment or equipment group: device identifier, display
// name, validity and the event-line messages. Screens read it through its properties.
class IEngineeringObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int devId READ devIdProperty CONSTANT)
    Q_PROPERTY(int group READ group CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    enum Groups {
        UNKNOWN = -1,
        ACCESS = 0,
        ALARM = 1,
        CLIMATE = 2,
        HANDLING = 3,
        LIGHTING = 4,
        MECHANICS = 5,
        MULTIROOM = 6,
        WATER = 7,
    };
    Q_ENUM(Groups)

    explicit IEngineeringObject(quint32 devId = 0xFFFFFFFFu, const QString &name = QString(),
                                QObject *parent = nullptr);
    ~IEngineeringObject() override;

    quint32 devId() const { return m_devId; }
    QString name() const { return m_name; }
    bool valid() const { return m_valid; }

    // The interface the object posts event lines to and asks for redraws (the registry sets it).
    void setHost(IObjectHost *host) { m_host = host; }
    IObjectHost *host() const { return m_host; }

    bool getMessageAccepted() const { return m_messageAccepted; }
    void resetMsgAccepted() { m_messageAccepted = false; }

    Q_INVOKABLE virtual int group() const;
    Q_INVOKABLE virtual QString icon() const;

signals:
    void changed();
    void validChanged();

public slots:
    // Acknowledges the object's event (the alarm of its event line): the events bar calls it once
    // when the line's acknowledge control is tapped, and for every line when it is cleared.
    virtual void kavitate() {}
    virtual void messageAccepted() { m_messageAccepted = true; }
    // Posts / removes this object's line in the event list of the host.
    void addmessage(QString text);
    void delmessage();

protected slots:
    void setValid(bool valid);

private:
    int devIdProperty() const { return int(m_devId); }

    quint32 m_devId;
    QString m_name;
    IObjectHost *m_host = nullptr;
    bool m_messageAccepted = false;
    bool m_valid = false;
};

} // namespace Vrel::Glent::Logic::Engineries
