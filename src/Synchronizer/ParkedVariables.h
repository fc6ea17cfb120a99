#pragma once

#include "Synchronizer/Variable.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <list>

namespace Vrel::Glent::Synchronizer {

// Variables that arrived for identifiers nobody has registered yet, kept until a receiver appears.
// Only the latest value of an identifier is kept, identifiers ordered by their latest arrival, and
// at most `capacity` identifiers: beyond that the one parked longest ago is dropped. So a controller
// that reports equipment the project does not know costs bounded memory however long the link runs.
class ParkedVariables
{
public:
    static constexpr int DefaultCapacity = 4096;

    struct Outcome
    {
        bool firstReport = false;   // the identifier was not reported before: worth one log line
        bool droppedOldest = false; // the store was full and lost its oldest identifier
    };

    explicit ParkedVariables(int capacity = DefaultCapacity);

    Outcome park(const Variable &variable);
    // Hands out and forgets the parked value of the identifier; false when there is none.
    bool take(quint32 id, Variable *out);
    bool contains(quint32 id) const { return m_index.contains(id); }
    bool isEmpty() const { return m_order.empty(); }
    int size() const { return m_index.size(); }
    int capacity() const { return m_capacity; }
    // The parked identifiers, oldest first, for which `wanted(id)` holds.
    template <typename Predicate> QVector<quint32> select(Predicate wanted) const
    {
        QVector<quint32> ids;
        for (const Variable &v : m_order)
            if (wanted(v.getId()))
                ids.append(v.getId());
        return ids;
    }
    void clear();

private:
    int m_capacity;
    std::list<Variable> m_order; // oldest first
    QHash<quint32, std::list<Variable>::iterator> m_index;
    // Identifiers already reported; a dropped one stays here so it is not reported on every packet.
    QSet<quint32> m_reported;
};

} // namespace Vrel::Glent::Synchronizer
