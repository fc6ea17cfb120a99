/*
 * Keeps two indexes in step: identifier to processor, where the first registration wins, and
 * processor to the identifiers it was given. add() writes both. Either removal erases from both,
 * so a processor can be dropped with all its identifiers in one call, and an emptied processor
 * entry is erased.
 */
#include "Synchronizer/ProcessorTable.h"

#include <algorithm>

namespace Vrel::Glent::Synchronizer {

bool ProcessorTable::add(quint32 id, IVariableProcessor *processor)
{
    // emplace leaves an existing entry untouched and returns false, so a duplicate identifier is
    // never listed under a second processor. A null processor is refused before anything changes.
    if (!processor || !m_byId.emplace(id, processor).second)
        return false;
    m_byProcessor[processor].push_back(id);
    return true;
}

int ProcessorTable::remove(IVariableProcessor *processor)
{
    const auto held = m_byProcessor.find(processor);
    if (held == m_byProcessor.end())
        return 0;
    int removed = 0;
    for (quint32 id : held->second) {
        const auto it = m_byId.find(id);
        if (it != m_byId.end() && it->second == processor) {
            m_byId.erase(it);
            ++removed;
        }
    }
    m_byProcessor.erase(held);
    return removed;
}

bool ProcessorTable::remove(quint32 id, IVariableProcessor *processor)
{
    const auto it = m_byId.find(id);
    if (it == m_byId.end() || it->second != processor)
        return false;
    m_byId.erase(it);
    const auto held = m_byProcessor.find(processor);
    if (held != m_byProcessor.end()) {
        std::vector<quint32> &ids = held->second;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        if (ids.empty())
            m_byProcessor.erase(held);
    }
    return true;
}

void ProcessorTable::clear()
{
    m_byId.clear();
    m_byProcessor.clear();
}

} // namespace Vrel::Glent::Synchronizer
