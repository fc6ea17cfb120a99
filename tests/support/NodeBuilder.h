/*
 * Builds loader node trees by hand and turns them into bytes with the format Writer, so tests can
 * hand the loader both valid and malformed input. Every node comes from make(), which sets only
 * the type; each value helper then fills the one field that type uses, and L copies its children.
 * file() writes the tag, then the header, then the sections, in that order.
 */
#pragma once

// Builds node trees by hand for the tests of the project format (malformed records included).

#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Format/Writer.h"

#include <initializer_list>

namespace NodeBuilder {

using Vrel::Glent::Logic::Project::Loader;
using Vrel::Glent::Logic::Project::Writer;
using Node = std::shared_ptr<Loader::Data>;

inline Node make(quint8 type)
{
    auto n = std::make_shared<Loader::Data>();
    n->type = type;
    return n;
}
inline Node Nul()
{
    return make(Loader::Null);
}
inline Node B(bool v)
{
    auto n = make(Loader::Bool);
    n->boolValue = v ? 1 : 0;
    return n;
}
inline Node I(qint32 v)
{
    auto n = make(Loader::Int);
    n->intValue = v;
    return n;
}
inline Node R(double v)
{
    auto n = make(Loader::Real);
    n->realValue = v;
    return n;
}
inline Node T(const QString &v)
{
    auto n = make(Loader::Text);
    n->text = v;
    return n;
}
inline Node L(std::initializer_list<Node> children)
{
    auto n = make(Loader::List);
    n->children.assign(children.begin(), children.end());
    return n;
}
inline Node L(const std::vector<Node> &children)
{
    auto n = make(Loader::List);
    n->children = children;
    return n;
}

inline QByteArray bytes(const Node &node)
{
    Writer w;
    w.writeNode(*node);
    return w.take();
}

// A whole file: tag, header, sections.
inline QByteArray file(const QString &tag, const Node &header, std::initializer_list<Node> sections = {})
{
    Writer w;
    w.writeVersion(tag);
    w.writeNode(*header);
    for (const Node &s : sections)
        w.writeNode(*s);
    return w.take();
}

// Starts from seven header fields and pads or trims to the count asked: 5 keeps the first five, 8
// adds the caption, and 10 adds the caption and two null nodes.
inline Node header(int fields)
{
    std::vector<Node> h{T("3.0"), I(7), T("Title"), I(1), T("demo"), T("1234"), I(1)};
    if (fields >= 8)
        h.push_back(T("Caption"));
    while (int(h.size()) < fields)
        h.push_back(Nul());
    h.resize(size_t(fields));
    return L(h);
}

} // namespace NodeBuilder
