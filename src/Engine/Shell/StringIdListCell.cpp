/*
 * Holds one id/label pair for QML. Each setter stores the value and emits its change signal only
 * when the value differs, so equal writes don't re-run bindings.
 */
#include "Engine/Shell/StringIdListCell.h"

namespace Vrel::Glent::Engine {

StringIdListCell::StringIdListCell(QObject *parent) : QObject(parent) {}

StringIdListCell::StringIdListCell(int id, const QString &label, QObject *parent)
    : QObject(parent), m_id(id), m_label(label)
{
}

void StringIdListCell::setId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit idChanged();
}

void StringIdListCell::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    emit labelChanged();
}

} // namespace Vrel::Glent::Engine
