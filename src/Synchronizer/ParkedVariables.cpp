#include "Synchronizer/ParkedVariables.h"

namespace Vrel::Glent::Synchronizer {

namespace {
// Reported identifiers remembered at most, per identifier parked at most.
constexpr int ReportedPerSlot = 4;
} // namespace

ParkedVariables::ParkedVariables(int capacity) : m_capacity(qMax(1, capacity)) {}

ParkedVariables::Outcome ParkedVariables::park(const Variable &variable)
{
    Outcome outcome;
    const quint32 id = variable.getId();
    const auto found = m_index.find(id);
    if (found != m_index.end()) {
        // The newer value replaces the older one and counts as the latest arrival.
        *found.value() = variable;
        m_order.splice(m_order.end(), m_order, found.value());
        return outcome;
    }
    if (m_index.size() >= m_capacity) {
        m_index.remove(m_order.front().getId());
        m_order.pop_front();
        outcome.droppedOldest = true;
    }
    m_index.insert(id, m_order.insert(m_order.end(), variable));
    if (!m_reported.contains(id) && m_reported.size() < m_capacity * ReportedPerSlot) {
        m_reported.insert(id);
        outcome.firstReport = true;
    }
    return outcome;
}

bool ParkedVariables::take(quint32 id, Variable *out)
{
    const auto found = m_index.find(id);
    if (found == m_index.end())
        return false;
    *out = std::move(*found.value());
    m_order.erase(found.value());
    m_index.erase(found);
    m_reported.remove(id); // delivered: should it be parked again later, that is news
    return true;
}

void ParkedVariables::clear()
{
    m_order.clear();
    m_index.clear();
    m_reported.clear();
}

} // namespace Vrel::Glent::Synchronizer
