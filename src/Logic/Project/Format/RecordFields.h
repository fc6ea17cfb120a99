#pragma once

#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Vec3.h"

#include <QStringList>

#include <cmath>
#include <limits>

// Helpers shared by the record constructors. A record is built from either kind of node
// (Loader::Data or Loader::NodeView); both offer the same access, so each constructor is a template
// instantiated for the two of them (GLENT_PROJECT_RECORD).
namespace Vrel::Glent::Logic::Project::Fields {

template <class Cursor> Vec3 vec3(Cursor &fields)
{
    Vec3 v;
    v.x = fields.next()->getReal();
    v.y = fields.next()->getReal();
    v.z = fields.next()->getReal();
    return v;
}

// Records of class R from a list node; an optional null list gives none.
template <class R, class Node>
std::vector<std::shared_ptr<R>> records(const Node &list, bool optional = false)
{
    if (optional && list.isNull())
        return {};
    auto iterator = list.fields();
    return Node::template getObjectsVector<R>(iterator);
}

// The record of class R from an optional object node; null gives no record.
template <class R, class Node> std::shared_ptr<R> optionalRecord(const Node &node)
{
    if (node.isNull())
        return nullptr;
    return std::make_shared<R>(node);
}

// An identifier that the file carries as a real (surface owners, navigation targets). Values that
// are no identifier at all (not finite, out of range) are refused rather than converted blindly.
inline qint32 idFromReal(double value)
{
    if (!std::isfinite(value) || value < double(std::numeric_limits<qint32>::min()) ||
        value > double(std::numeric_limits<qint32>::max()))
        Loader::fail(Loader::WrongDataType);
    return qint32(std::lround(value));
}

template <class Node> QStringList texts(const Node &list)
{
    QStringList out;
    out.reserve(int(list.childCount()));
    list.forEachChild([&](const auto &child) { out.append(child.getText()); });
    return out;
}

} // namespace Vrel::Glent::Logic::Project::Fields

#define GLENT_PROJECT_RECORD(Class, Name)                                                                    \
    template Class::Name(const Loader::Data &);                                                              \
    template Class::Name(const Loader::NodeView &);
