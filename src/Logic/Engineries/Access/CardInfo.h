#pragma once

#include <QObject>
#include <QString>

namespace Vrel::Glent::Logic::Engineries::Access {

// The card presented at a door: the holder's names, the card identifier, whether the card is
// valid, and the name of the holder's picture. Card data is personal: it is never written to the
// log, and the picture name is only ever a plain file name, never a path.
class CardInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FirstName READ firstName NOTIFY cardInfoChanged)
    Q_PROPERTY(QString MiddleName READ middleName NOTIFY cardInfoChanged)
    Q_PROPERTY(QString LastName READ lastName NOTIFY cardInfoChanged)
    Q_PROPERTY(QString ID READ id NOTIFY cardInfoChanged)
    Q_PROPERTY(int Status READ status NOTIFY cardInfoChanged)
    Q_PROPERTY(QString Picture READ picture NOTIFY cardInfoChanged)

public:
    enum Status { Valid = 0, Invalid = 1, Unknown = 2 };
    // Longest card text taken; a longer one is refused like a malformed one.
    static constexpr int MaxTextLength = 4096;

    explicit CardInfo(QObject *parent = nullptr);
    ~CardInfo() override;

    // Takes "STATUS#First#Last#Middle#ID#Picture", STATUS one of VALID, INVALID, UNKNOWN (any other
    // word counts as unknown). Any other number of fields changes nothing. Both faults write only the
    // fixed line "Undefined card info format string". A picture field that is not a plain file name
    // leaves the picture empty.
    void Set(const QString &text);

    QString firstName() const { return m_firstName; }
    QString middleName() const { return m_middleName; }
    QString lastName() const { return m_lastName; }
    QString id() const { return m_id; }
    int status() const { return m_status; }
    QString picture() const { return m_picture; }

    // The name itself when it is a plain file name (no folder, no "..", no control characters),
    // else empty.
    static QString plainFileName(const QString &name);

signals:
    void cardInfoChanged();

private:
    QString m_firstName, m_middleName, m_lastName, m_id, m_picture;
    int m_status = Unknown;
};

} // namespace Vrel::Glent::Logic::Engineries::Access
