#pragma once

#include "Synchronizer/IVariableProcessor.h"

#include <QtGlobal>
#include <map>
#include <unordered_map>
#include <vector>

namespace Vrel::Glent::Synchronizer {

// Which processor receives each variable identifier. The first registration of an identifier wins.
// A processor can be taken out with every identifier it holds (as it is destroyed), so the link
// never keeps a pointer to a freed receiver.
class ProcessorTable
{
public:
    // False when the identifier already has a processor (that one is kept).
    bool add(quint32 id, IVariableProcessor *processor);
    // Removes every identifier held by the processor; returns how many.
    int remove(IVariableProcessor *processor);
    // Removes the identifier only when this processor holds it.
    bool remove(quint32 id, IVariableProcessor *processor);
    IVariableProcessor *find(quint32 id) const
    {
        const auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : it->second;
    }
    bool contains(quint32 id) const { return m_byId.count(id) != 0; }
    bool isEmpty() const { return m_byId.empty(); }
    int size() const { return int(m_byId.size()); }
    void clear();

private:
    std::map<quint32, IVariableProcessor *> m_byId;
    std::unordered_map<IVariableProcessor *, std::vector<quint32>> m_byProcessor;
};

} // namespace Vrel::Glent::Synchronizer
