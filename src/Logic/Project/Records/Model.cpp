/*
 * Builds Model records and their sub-records from nodes of either loader kind, reading each
 * record's fields by position through a field cursor. The Model constructor reads its id, five
 * lists of sub-records, the vertex list and the index array one after another. The NodeView vertex
 * reader itself moves the shared cursor past the vertex list, so the index field that follows is
 * read from the right place.
 */
#include "Logic/Project/Records/Model.h"

#include "Logic/Project/Format/RecordFields.h"

#include <cstring>

namespace Vrel::Glent::Logic::Project {

template <class Node> Model::Label::Label(const Node &node)
{
    // Fields are taken strictly in order (control id, kind, then the three reals of the position),
    // so reordering these lines would misread the record.
    auto fields = node.fields();
    controlId = fields.next()->getInt();
    labelKind = fields.next()->getInt();
    position = Fields::vec3(fields);
}

template <class Node> Model::Construction::Construction(const Node &node)
{
    auto fields = node.fields();
    start = fields.next()->getInt();
    count = fields.next()->getInt();
    red = fields.next()->getReal();
    green = fields.next()->getReal();
    blue = fields.next()->getReal();
    alpha = fields.next()->getReal();
}

template <class Node> Model::Surface::Surface(const Node &node)
{
    auto fields = node.fields();
    start = fields.next()->getInt();
    count = fields.next()->getInt();
    // The control id arrives as a real and is turned into an integer id by Fields::idFromReal; the
    // role text comes after it.
    controlId = Fields::idFromReal(fields.next()->getReal());
    role = fields.next()->getText();
}

template <class Node> Model::NavSurface::NavSurface(const Node &node)
{
    auto fields = node.fields();
    start = fields.next()->getInt();
    count = fields.next()->getInt();
    target = Fields::idFromReal(fields.next()->getReal());
}

template <class Node> Model::SharedSurface::SharedSurface(const Node &node)
{
    auto fields = node.fields();
    start = fields.next()->getInt();
    count = fields.next()->getInt();
    ownerId = fields.next()->getInt();
}

template <class Node> Model::Vertex Model::readVertex(const Node &node)
{
    auto fields = node.fields();
    Vertex v;
    // Each double is narrowed to float, so vertices keep single precision only.
    v.x = float(fields.next()->getReal());
    v.y = float(fields.next()->getReal());
    v.z = float(fields.next()->getReal());
    v.nx = float(fields.next()->getReal());
    v.ny = float(fields.next()->getReal());
    v.nz = float(fields.next()->getReal());
    return v;
}

namespace {

// The general overload reads every child through readVertex and leaves the cursor untouched.
void readVertices(const Loader::Data &list, std::vector<Model::Vertex> &out, Loader::Data::FieldCursor &)
{
    out.reserve(list.childCount());
    list.forEachChild([&](const Loader::Data &vertex) { out.push_back(Model::readVertex(vertex)); });
}

// Vertices are most of a project: a vertex laid out the usual way (a list of six reals, 59 bytes)
// is copied straight from the checked bytes; anything else takes the general path with its checks.
void readVertices(const Loader::NodeView &list, std::vector<Model::Vertex> &out,
                  Loader::NodeView::FieldCursor &cursor)
{
    const size_t count = list.childCount();
    out.reserve(count);
    // The first child starts 5 bytes past the list; a plain vertex holds its six reals 9 bytes
    // apart from offset 6, so k = 5 reads bytes 51 to 58, the end of its 59.
    const uchar *p = list.begin() + 5;
    for (size_t i = 0; i < count; ++i) {
        if (Loader::NodeView::isPlainVertex(p)) {
            double d[6];
            for (int k = 0; k < 6; ++k)
                std::memcpy(&d[k], p + 6 + 9 * k, sizeof(double));
            out.push_back({float(d[0]), float(d[1]), float(d[2]), float(d[3]), float(d[4]), float(d[5])});
            p += Loader::NodeView::PlainVertexSize;
        } else {
            // Any other layout is parsed as a node of the list's format, and skip moves p by that
            // node's own length, so p lands on the next child either way.
            const Loader::NodeView vertex(p, list.formatNumber());
            out.push_back(Model::readVertex(vertex));
            p = Loader::NodeView::skip(p);
        }
    }
    // The model's cursor continues from here, so the index field read next starts just after the
    // last vertex.
    cursor.resumeAt(p);
}

} // namespace

template <class Node> Model::Model(const Node &node)
{
    auto fields = node.fields();
    id = fields.next()->getInt();
    auto labelList = fields.next();
    labels = Fields::records<Label>(*labelList);
    auto constructionList = fields.next();
    constructions = Fields::records<Construction>(*constructionList);
    auto surfaceList = fields.next();
    surfaces = Fields::records<Surface>(*surfaceList);
    auto navList = fields.next();
    navSurfaces = Fields::records<NavSurface>(*navList);
    auto sharedList = fields.next();
    sharedSurfaces = Fields::records<SharedSurface>(*sharedList);
    auto vertexList = fields.next();
    // The same cursor is passed in so the vertex reader can move it past the list before the
    // indices are read.
    readVertices(*vertexList, vertices, fields);
    indices = fields.next()->template getObjectAsVector<quint32>();
}

// readVertex is instantiated below for both node kinds, since its template body exists only in
// this file.
GLENT_PROJECT_RECORD(Model::Label, Label)
GLENT_PROJECT_RECORD(Model::Construction, Construction)
GLENT_PROJECT_RECORD(Model::Surface, Surface)
GLENT_PROJECT_RECORD(Model::NavSurface, NavSurface)
GLENT_PROJECT_RECORD(Model::SharedSurface, SharedSurface)
GLENT_PROJECT_RECORD(Model, Model)
template Model::Vertex Model::readVertex(const Loader::Data &);
template Model::Vertex Model::readVertex(const Loader::NodeView &);

} // namespace Vrel::Glent::Logic::Project
