#pragma once

#include "Engine/Shell/StringIdListCell.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>

namespace Vrel::Glent::Engine {

// The door panels of the project to choose from, for the door-panel preferences page: a "none" entry
// (id -1) first, then one entry per panel (id = the panel's index in the panel list) sorted by its
// label. selectedId is the settings' panel index; choosing another one registers that panel's
// intercom account and is written to the settings file at once.
class StringIdListModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Vrel::Glent::Engine::StringIdListCell> list READ list NOTIFY listChanged)
    Q_PROPERTY(int selectedId READ selectedId WRITE setSelectedId NOTIFY selectedIdChanged)

public:
    explicit StringIdListModel(QObject *parent = nullptr);
    ~StringIdListModel() override;

    QQmlListProperty<StringIdListCell> list();
    const QList<StringIdListCell *> &cells() const { return m_cells; }
    int selectedId() const;
    void setSelectedId(int id);

public slots:
    void fill();

signals:
    void listChanged();
    void selectedIdChanged(int index);

private:
    QString noneLabel() const;

    QList<StringIdListCell *> m_cells;
};

} // namespace Vrel::Glent::Engine
