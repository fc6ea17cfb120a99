#pragma once

#include "Logic/Project/Format/Loader.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace Vrel::Glent::Logic::Project {

// Writes nodes of the tagged project format: the inverse of Loader. Lists are written as a count
// followed by exactly that many nodes; the caller keeps count.
class Writer
{
public:
    Writer() = default;

    // The 4-byte version tag, e.g. "TF07" (exactly four ASCII characters, else std::invalid_argument).
    void writeVersion(const QString &tag);

    void writeNull() { m_bytes.append(char(Loader::Null)); }
    void writeBool(bool value);
    void writeByte(qint8 value);
    void writeInt(qint32 value);
    void writeReal(double value);
    void writeText(const QString &text);
    // A text node, or a null node when the text is empty (an absent optional text).
    void writeOptionalText(const QString &text);
    void beginList(size_t count);
    template <typename T> void writeIntList(const std::vector<T> &values)
    {
        beginList(values.size());
        for (const T value : values)
            writeInt(qint32(value));
    }
    // A whole node tree as read by Loader::readData.
    void writeNode(const Loader::Data &node);

    const QByteArray &bytes() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }
    void reserve(qint64 size) { m_bytes.reserve(int(size)); }

private:
    void appendI32(qint32 value);

    QByteArray m_bytes;
};

} // namespace Vrel::Glent::Logic::Project
