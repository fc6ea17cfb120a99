/*
 * Builds nodes of the tagged format through static factories, each of which sets the kind and the
 * one payload field that kind uses, while list nodes carry children. write serialises a node depth
 * first: a kind byte, a fixed-size little-endian payload or a length-prefixed one, then each child
 * in order.
 */
#include "TaggedNode.h"


#include <QStringList>
#include <QtEndian>
#include <cstring>

namespace Vrel::Glent::Tools::Building {

TaggedNode TaggedNode::boolean(bool v)
{
    TaggedNode n;
    n.m_kind = Bool;
    n.m_bool = v;
    return n;
}

TaggedNode TaggedNode::integer(qint32 v)
{
    TaggedNode n;
    n.m_kind = Int;
    n.m_int = v;
    return n;
}

TaggedNode TaggedNode::real(double v)
{
    TaggedNode n;
    n.m_kind = Real;
    n.m_real = v;
    return n;
}

TaggedNode TaggedNode::text(const QString &v)
{
    TaggedNode n;
    n.m_kind = Text;
    n.m_text = v;
    return n;
}

TaggedNode TaggedNode::list(std::initializer_list<TaggedNode> items)
{
    TaggedNode n;
    n.m_kind = List;
    for (const TaggedNode &c : items)
        n.m_children.append(c);
    return n;
}

TaggedNode TaggedNode::intList(const QVector<int> &values)
{
    // The node starts as an empty List, and the children are reserved once so that large id lists
    // fill without regrowth.
    TaggedNode n = list();
    n.m_children.reserve(values.size());
    for (int v : values)
        n.m_children.append(integer(v));
    return n;
}

TaggedNode TaggedNode::textList(const QStringList &values)
{
    TaggedNode n = list();
    for (const QString &v : values)
        n.m_children.append(text(v));
    return n;
}

// The node becomes a List whatever its kind was; a scalar payload set earlier stays in its field
// but write no longer emits it.
TaggedNode &TaggedNode::append(const TaggedNode &child)
{
    m_kind = List;
    m_children.append(child);
    return *this;
}

static void putInt(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

void TaggedNode::write(QByteArray &out) const
{
    out.append(char(m_kind));
    switch (m_kind) {
    case Null:
        break;
    case Bool:
        out.append(char(m_bool ? 1 : 0));
        break;
    case Int:
        putInt(out, m_int);
        break;
    case Real: {
        quint64 bits;
        // The double's 8 bytes are copied into an integer so they can be put in little-endian
        // order like the integers.
        std::memcpy(&bits, &m_real, sizeof bits);
        char b[8];
        qToLittleEndian<quint64>(bits, b);
        out.append(b, 8);
        break;
    }
    case Text: {
        // The length prefix is the UTF-8 byte count rather than the character count, so "é" writes
        // a length of 2.
        const QByteArray utf8 = m_text.toUtf8();
        putInt(out, utf8.size());
        out.append(utf8);
        break;
    }
    case List:
        // The child count comes first, then each child recursively: intList({5}) writes 06, 01 00
        // 00 00, 03, 05 00 00 00.
        putInt(out, m_children.size());
        for (const TaggedNode &c : m_children)
            c.write(out);
        break;
    }
}

} // namespace Vrel::Glent::Tools::Building
