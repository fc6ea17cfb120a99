#pragma once

#include <QObject>
#include <QString>

namespace Vrel::Glent::Engine {

// One entry of a choice list: a number that identifies the choice and the text shown for it.
class StringIdListCell : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)

public:
    explicit StringIdListCell(QObject *parent = nullptr);
    StringIdListCell(int id, const QString &label, QObject *parent = nullptr);

    int id() const { return m_id; }
    void setId(int id);
    QString label() const { return m_label; }
    void setLabel(const QString &label);

signals:
    void idChanged();
    void labelChanged();

private:
    int m_id = 0;
    QString m_label;
};

} // namespace Vrel::Glent::Engine
