/*
 * Parses the tagged project format from a byte buffer: a 4-byte version tag, then nodes made of a
 * type byte and a payload, where lists give a child count before their children. checkNode
 * validates a whole node once, with an explicit stack; after that, NodeView, skip and the field
 * cursors walk the same bytes without bounds checks. toData copies a checked view into an owned
 * tree of Data nodes. readVersion is meant to come first; each readView or readData then consumes
 * exactly one node and advances the position past it.
 */
#include "Logic/Project/Format/Loader.h"

namespace Vrel::Glent::Logic::Project {

// The pointers come from the member copy, so views stay valid for as long as this Loader lives.
Loader::Loader(const QByteArray &bytes)
    : m_bytes(bytes), m_begin(reinterpret_cast<const uchar *>(m_bytes.constData())), m_pos(m_begin),
      m_end(m_begin + m_bytes.size())
{
}

QString Loader::readVersion()
{
    if (m_end - m_pos < 4)
        fail(WrongVersionSize);
    // The tag is decoded as UTF-8 from exactly four bytes, whatever they hold.
    const QString tag = QString::fromUtf8(reinterpret_cast<const char *>(m_pos), 4);
    m_pos += 4;
    return tag;
}

std::shared_ptr<Loader::Data> Loader::readData(unsigned version)
{
    return readView(version).toData();
}

Loader::NodeView Loader::readView(unsigned version)
{
    // If checkNode throws, m_pos is left where it was, since the assignment never happens.
    const uchar *node = m_pos;
    m_pos = checkNode(m_pos, m_end);
    return NodeView(node, version);
}

const uchar *Loader::checkNode(const uchar *p, const uchar *end)
{
    // Children still to read in each open list; iterative, so hostile nesting cannot exhaust the stack.
    qint32 pending[MaxDepth];
    int depth = 0;
    for (;;) {
        if (p >= end)
            fail(ErrorBlockSize);
        // Vertices make up most of a project: a complete list of six reals is taken in one step
        // (below the depth limit, where the general path would accept it too).
        if (end - p >= NodeView::PlainVertexSize && depth < MaxDepth && NodeView::isPlainVertex(p)) {
            p += NodeView::PlainVertexSize;
            while (depth > 0 && --pending[depth - 1] == 0)
                --depth;
            if (depth == 0)
                return p;
            continue;
        }
        const quint8 type = *p++;
        // left is measured after the type byte, so it is the payload room.
        const qint64 left = end - p;
        switch (type) {
        case Null:
            break;
        case Bool:
        case Byte:
            if (left < 1)
                fail(ErrorBlockSize);
            p += 1;
            break;
        case Int:
            if (left < 4)
                fail(ErrorBlockSize);
            p += 4;
            break;
        case Real:
            if (left < 8)
                fail(ErrorBlockSize);
            p += 8;
            break;
        case Text: {
            if (left < 4)
                fail(ErrorBlockSize);
            const qint32 n = NodeView::readI32(p);
            p += 4;
            // A negative length, or one longer than what follows, is refused before any text is
            // read.
            if (n < 0 || n > end - p)
                fail(WrongStringSize);
            p += n;
            break;
        }
        case List: {
            if (left < 4)
                fail(ErrorBlockSize);
            const qint32 k = NodeView::readI32(p);
            p += 4;
            // Every child takes at least its type byte.
            if (k < 0 || k > end - p)
                fail(ErrorBlockSize);
            // An empty list is already complete and falls through to the closing loop like a
            // scalar.
            if (k > 0) {
                if (depth >= MaxDepth)
                    fail(ErrorBlockSize);
                pending[depth++] = k;
                // The list is not complete yet, so the closing step below is skipped for it.
                continue;
            }
            break;
        }
        default:
            fail(UnknownType);
        }
        // A node is complete: close every list whose last child it was.
        while (depth > 0 && --pending[depth - 1] == 0)
            --depth;
        if (depth == 0)
            return p;
    }
}

// There are no bounds or depth checks here: p must point at a node checkNode accepted. pending
// counts the nodes still to pass, and each list adds its own child count.
const uchar *Loader::NodeView::skip(const uchar *p)
{
    qint64 pending = 1;
    while (pending > 0) {
        --pending;
        if (isPlainVertex(p)) {
            p += PlainVertexSize;
            continue;
        }
        switch (*p++) {
        case Bool:
        case Byte:
            p += 1;
            break;
        case Int:
            p += 4;
            break;
        case Real:
            p += 8;
            break;
        case Text:
            p += 4 + qint64(readI32(p));
            break;
        case List:
            pending += readI32(p);
            p += 4;
            break;
        // Null, and any type checkNode would have refused, takes only its type byte.
        default:
            break;
        }
    }
    return p;
}

std::shared_ptr<Loader::Data> Loader::Data::getObjField(size_t index, bool optional) const
{
    const Children &c = getChildren(optional);
    // A null node, when optional, yields no children and so returns nullptr here as well.
    if (c.empty() && optional)
        return nullptr;
    if (index >= c.size())
        fail(WrongObjectSize);
    return c[index];
}

Loader::NodeView Loader::NodeView::getObjField(size_t index, bool optional) const
{
    if (!check(List, optional))
        return NodeView();
    const size_t count = size_t(readI32(m_node + 1));
    if (count == 0 && optional)
        return NodeView();
    if (index >= count)
        fail(WrongObjectSize);
    const uchar *p = m_node + 5;
    // Reaching field index means skipping every earlier field, so the cost grows with the index
    // and the size of the fields before it.
    for (size_t i = 0; i < index; ++i)
        p = skip(p);
    return NodeView(p, m_version);
}

template <typename T> std::vector<T> Loader::Data::getObjectAsVector(bool optional) const
{
    std::vector<T> out;
    const Children &c = getChildren(optional);
    out.reserve(c.size());
    for (const auto &child : c)
        out.push_back(T(child->getInt()));
    return out;
}

template <typename T> std::vector<T> Loader::NodeView::getObjectAsVector(bool optional) const
{
    std::vector<T> out;
    if (!check(List, optional))
        return out;
    const qint32 count = readI32(m_node + 1);
    out.reserve(size_t(count));
    const uchar *p = m_node + 5;
    for (qint32 i = 0; i < count; ++i) {
        // Each child must be an Int node, which takes 5 bytes (type plus value); this lets the
        // loop step without calling skip.
        if (*p != Int)
            fail(WrongDataType);
        out.push_back(T(readI32(p + 1)));
        p += 5;
    }
    return out;
}

// The templates are defined in this file, so only these explicitly instantiated element types can
// be used elsewhere.
template std::vector<qint32> Loader::Data::getObjectAsVector<qint32>(bool) const;
template std::vector<quint32> Loader::Data::getObjectAsVector<quint32>(bool) const;
template std::vector<qint32> Loader::NodeView::getObjectAsVector<qint32>(bool) const;
template std::vector<quint32> Loader::NodeView::getObjectAsVector<quint32>(bool) const;

// Recurses once per nesting level; checkNode has already capped that at MaxDepth.
std::shared_ptr<Loader::Data> Loader::NodeView::toData() const
{
    auto node = std::make_shared<Data>();
    node->version = m_version;
    node->type = type();
    switch (node->type) {
    case Bool:
        // The raw byte is kept; getBool on the tree treats any non-zero value as true.
        node->boolValue = m_node[1];
        break;
    case Byte:
        node->byteValue = qint8(m_node[1]);
        break;
    case Int:
        node->intValue = getInt();
        break;
    case Real:
        node->realValue = getReal();
        break;
    case Text:
        node->text = getText();
        break;
    case List: {
        const qint32 count = readI32(m_node + 1);
        node->children.reserve(size_t(count));
        forEachChild([&](const NodeView &child) { node->children.push_back(child.toData()); });
        break;
    }
    default:
        break;
    }
    return node;
}

} // namespace Vrel::Glent::Logic::Project
