/*
 * Encodes single nodes into a growing byte array. Each node is a type byte from Loader's
 * enumerators followed by its payload, and every integer and real is stored little-endian. Lists
 * carry only a count, so callers must write the children straight after beginList.
 */
#include "Logic/Project/Format/Writer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace Vrel::Glent::Logic::Project {

void Writer::writeVersion(const QString &tag)
{
    const QByteArray ascii = tag.toLatin1();
    // The tag is copied raw, with no type byte or length before it, so it must be exactly four
    // bytes.
    if (ascii.size() != 4 || tag.size() != 4)
        throw std::invalid_argument("version tag must be four characters");
    m_bytes.append(ascii);
}

void Writer::appendI32(qint32 value)
{
    const quint32 v = quint32(value);
    // Low byte first: -2 gives fe ff ff ff.
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    m_bytes.append(b, 4);
}

void Writer::writeBool(bool value)
{
    m_bytes.append(char(Loader::Bool));
    m_bytes.append(char(value ? 1 : 0));
}

void Writer::writeByte(qint8 value)
{
    m_bytes.append(char(Loader::Byte));
    m_bytes.append(char(value));
}

void Writer::writeInt(qint32 value)
{
    m_bytes.append(char(Loader::Int));
    appendI32(value);
}

void Writer::writeReal(double value)
{
    quint64 bits;
    // memcpy takes the IEEE-754 bits without a type-punning cast. Eight bytes follow the type
    // byte, and 1.0 ends in f0 3f.
    std::memcpy(&bits, &value, sizeof bits);
    char b[9];
    b[0] = char(Loader::Real);
    for (int i = 0; i < 8; ++i)
        b[1 + i] = char((bits >> (8 * i)) & 0xff);
    m_bytes.append(b, 9);
}

void Writer::writeText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    m_bytes.append(char(Loader::Text));
    // The length counts UTF-8 bytes, not characters: "é" gives 2.
    appendI32(utf8.size());
    m_bytes.append(utf8);
}

void Writer::writeOptionalText(const QString &text)
{
    if (text.isEmpty())
        writeNull();
    else
        writeText(text);
}

void Writer::beginList(size_t count)
{
    // Checked before any byte is appended, so a throw leaves the buffer unchanged.
    if (count > size_t(std::numeric_limits<qint32>::max()))
        throw std::length_error("list too long for the project format");
    m_bytes.append(char(Loader::List));
    appendI32(qint32(count));
}

void Writer::writeNode(const Loader::Data &node)
{
    switch (node.type) {
    case Loader::Bool:
        writeBool(node.boolValue != 0);
        break;
    case Loader::Byte:
        writeByte(node.byteValue);
        break;
    case Loader::Int:
        writeInt(node.intValue);
        break;
    case Loader::Real:
        writeReal(node.realValue);
        break;
    case Loader::Text:
        writeText(node.text);
        break;
    case Loader::List:
        beginList(node.children.size());
        for (const auto &child : node.children)
            writeNode(*child);
        break;
    // Null and any other type write a single null node.
    default:
        writeNull();
        break;
    }
}

} // namespace Vrel::Glent::Logic::Project
