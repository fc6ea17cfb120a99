#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Vrel::Glent::Logic::Project {

// Reader of the tagged project format: a 4-byte version tag followed by nodes.
//
// Every node is checked against the bytes that are really there before anything is built from it:
// counts that cannot fit into the rest of the data and nesting deeper than MaxDepth are refused
// without allocating for them. Errors are std::runtime_error with one of the fixed messages below.
//
// Two ways to look at a node:
//  - Loader::Data, an owned tree of shared nodes (readData);
//  - Loader::NodeView, a light cursor into the checked bytes (readView); the project records are
//    built straight from views, so a 100 MB project never turns into millions of heap nodes.
// Both offer the same typed access, with the same checks and messages.
class Loader
{
public:
    enum Type : quint8 { Null = 0, Bool = 1, Byte = 2, Int = 3, Real = 4, Text = 5, List = 6, Unread = 255 };

    // Deepest nesting of lists accepted; real projects stay below ten.
    static constexpr int MaxDepth = 256;

    static constexpr const char *WrongVersionSize = "Wrong version size";
    static constexpr const char *ErrorBlockSize = "Error block size";
    static constexpr const char *WrongStringSize = "Wrong string size";
    static constexpr const char *UnknownType = "Unknown type";
    static constexpr const char *WrongDataType = "Wrong data type";
    static constexpr const char *WrongObjectSize = "Wrong object size";

    [[noreturn]] static void fail(const char *message) { throw std::runtime_error(message); }

    class NodeView;

    struct Data
    {
        using Children = std::vector<std::shared_ptr<Data>>;

        // Cursor over a list node's children.
        class ObjectIterator
        {
        public:
            explicit ObjectIterator(const Children &children, size_t position = 0)
                : m_children(&children), m_position(position)
            {
            }
            size_t position() const { return m_position; }
            size_t count() const { return m_children->size(); }
            void resumeAt(const void *) {}
            bool hasNext() const { return m_position < m_children->size(); }
            // The child at the position; the position advances by one. Past the end: "Wrong object size".
            const std::shared_ptr<Data> &next()
            {
                if (m_position >= m_children->size())
                    fail(WrongObjectSize);
                return (*m_children)[m_position++];
            }

        private:
            const Children *m_children;
            size_t m_position;
        };
        using FieldCursor = ObjectIterator;

        unsigned version = 0;
        quint8 type = Unread;
        quint8 boolValue = 0;
        qint8 byteValue = 0;
        qint32 intValue = 0;
        double realValue = 0.0;
        QString text;
        Children children;

        // The slot when the node has the expected type, or is null and optional; else "Wrong data type".
        template <typename T> const T &get(T Data::*slot, quint8 expected, bool optional = false) const
        {
            if (type != expected && !(optional && type == Null))
                fail(WrongDataType);
            return this->*slot;
        }

        bool isNull() const { return type == Null; }
        unsigned formatNumber() const { return version; }
        qint32 getInt(bool optional = false) const { return get(&Data::intValue, Int, optional); }
        double getReal(bool optional = false) const { return get(&Data::realValue, Real, optional); }
        QString getText(bool optional = false) const { return get(&Data::text, Text, optional); }
        bool getBool() const
        {
            if (type != Bool)
                fail(WrongDataType);
            return boolValue != 0;
        }
        const Children &getChildren(bool optional = false) const
        {
            return get(&Data::children, List, optional);
        }

        // Field `index` of an object node; null when optional and the object is null or empty.
        std::shared_ptr<Data> getObjField(size_t index, bool optional = false) const;

        // Sequential access to the fields of an object (a list node, else "Wrong data type").
        FieldCursor fields() const { return FieldCursor(getChildren()); }

        // A list of integer nodes as numbers; empty when optional and null.
        template <typename T> std::vector<T> getObjectAsVector(bool optional = false) const;

        // One record of class R built from each remaining child of the iterator.
        template <class R> static std::vector<std::shared_ptr<R>> getObjectsVector(ObjectIterator &iterator)
        {
            std::vector<std::shared_ptr<R>> out;
            out.reserve(iterator.count() - iterator.position());
            while (iterator.hasNext())
                out.push_back(std::make_shared<R>(*iterator.next()));
            return out;
        }

        // Calls f(const Data&) for every child of a list node (null and optional: none).
        template <class F> void forEachChild(F &&f, bool optional = false) const
        {
            for (const auto &child : getChildren(optional))
                f(static_cast<const Data &>(*child));
        }
        size_t childCount(bool optional = false) const { return getChildren(optional).size(); }
    };

    // A node inside bytes that readView has already checked; cheap to copy. It must not outlive the
    // Loader (or its bytes). Offers the typed access of Data.
    class NodeView
    {
    public:
        NodeView() = default;
        NodeView(const uchar *node, unsigned version) : m_node(node), m_version(version) {}

        // Sequential access to the fields of an object.
        class FieldCursor
        {
        public:
            FieldCursor() = default;
            FieldCursor(const uchar *first, qint32 count, unsigned version)
                : m_next(first), m_count(count), m_version(version)
            {
            }
            size_t position() const { return size_t(m_position); }
            size_t count() const { return size_t(m_count); }
            bool hasNext() const { return m_position < m_count; }
            // Continue after the node last returned, whose end the caller already knows.
            void resumeAt(const uchar *endOfLast)
            {
                m_next = endOfLast;
                m_pending = false;
            }
            NodeView next()
            {
                if (m_position >= m_count)
                    fail(WrongObjectSize);
                if (m_pending) {
                    m_next = skip(m_next);
                }
                m_pending = true;
                ++m_position;
                return NodeView(m_next, m_version);
            }

        private:
            const uchar *m_next = nullptr;
            qint32 m_count = 0;
            qint32 m_position = 0;
            unsigned m_version = 0;
            bool m_pending = false;
        };
        using ObjectIterator = FieldCursor;

        explicit operator bool() const { return m_node != nullptr; }
        const NodeView *operator->() const { return this; }
        const NodeView &operator*() const { return *this; }

        quint8 type() const { return m_node ? m_node[0] : quint8(Unread); }
        bool isNull() const { return type() == Null; }
        unsigned formatNumber() const { return m_version; }
        const uchar *begin() const { return m_node; }
        // First byte after this node.
        const uchar *end() const { return skip(m_node); }

        qint32 getInt(bool optional = false) const { return check(Int, optional) ? readI32(m_node + 1) : 0; }
        double getReal(bool optional = false) const
        {
            if (!check(Real, optional))
                return 0.0;
            double d;
            std::memcpy(&d, m_node + 1, sizeof d);
            return d;
        }
        QString getText(bool optional = false) const
        {
            if (!check(Text, optional))
                return QString();
            return QString::fromUtf8(reinterpret_cast<const char *>(m_node + 5), readI32(m_node + 1));
        }
        bool getBool() const
        {
            if (type() != Bool)
                fail(WrongDataType);
            return m_node[1] != 0;
        }
        qint8 getByte() const
        {
            if (type() != Byte)
                fail(WrongDataType);
            return qint8(m_node[1]);
        }

        NodeView getObjField(size_t index, bool optional = false) const;
        FieldCursor fields() const
        {
            check(List, false);
            return FieldCursor(m_node + 5, readI32(m_node + 1), m_version);
        }
        size_t childCount(bool optional = false) const
        {
            return check(List, optional) ? size_t(readI32(m_node + 1)) : 0;
        }
        template <typename T> std::vector<T> getObjectAsVector(bool optional = false) const;

        template <class R> static std::vector<std::shared_ptr<R>> getObjectsVector(ObjectIterator &iterator)
        {
            std::vector<std::shared_ptr<R>> out;
            out.reserve(iterator.count() - iterator.position());
            while (iterator.hasNext())
                out.push_back(std::make_shared<R>(iterator.next()));
            return out;
        }

        template <class F> void forEachChild(F &&f, bool optional = false) const
        {
            if (!check(List, optional))
                return;
            FieldCursor cursor(m_node + 5, readI32(m_node + 1), m_version);
            while (cursor.hasNext())
                f(cursor.next());
        }

        // Builds the owned tree of this node.
        std::shared_ptr<Data> toData() const;

        static qint32 readI32(const uchar *p)
        {
            quint32 v = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
            return qint32(v);
        }
        // First byte after the (checked) node at p.
        static const uchar *skip(const uchar *p);

        // Size of a list of six reals (a vertex, the bulk of every project).
        static constexpr int PlainVertexSize = 5 + 6 * 9;
        // True when the node at p is a list of exactly six reals. The bytes must hold a checked node
        // at p, or at least PlainVertexSize bytes.
        static bool isPlainVertex(const uchar *p)
        {
            return p[0] == List && readI32(p + 1) == 6 && p[5] == Real && p[14] == Real && p[23] == Real &&
                   p[32] == Real && p[41] == Real && p[50] == Real;
        }

    private:
        // True when the node has the type; false when it is null and optional; else throws.
        bool check(quint8 expected, bool optional) const
        {
            const quint8 t = type();
            if (t == expected)
                return true;
            if (optional && t == Null)
                return false;
            fail(WrongDataType);
        }

        const uchar *m_node = nullptr;
        unsigned m_version = 0;
    };

    explicit Loader(const QByteArray &bytes);

    // The 4-byte version tag ("Wrong version size" when fewer bytes are left).
    QString readVersion();
    // Reads and checks one node and returns it as an owned tree.
    std::shared_ptr<Data> readData(unsigned version);
    // Reads and checks one node and returns a view of it (valid while this Loader lives).
    NodeView readView(unsigned version);
    // Checks one node without building anything and returns where it ends.
    static const uchar *checkNode(const uchar *begin, const uchar *end);

    bool atEnd() const { return m_pos >= m_end; }
    qint64 position() const { return m_pos - m_begin; }
    qint64 size() const { return m_end - m_begin; }

private:
    QByteArray m_bytes;
    const uchar *m_begin;
    const uchar *m_pos;
    const uchar *m_end;
};

} // namespace Vrel::Glent::Logic::Project
