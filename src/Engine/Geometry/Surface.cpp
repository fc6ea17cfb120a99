#include "Engine/Geometry/Surface.h"

#include "Engine/Geometry/SurfaceSplit.h"

#include <QtMath>
#include <algorithm>
#include <atomic>
#include <vector>

namespace Vrel::Glent::Engine {

namespace {
std::atomic<float> s_contourWidth{1.0f};
}

void Surface::setDefaultContourWidth(float width)
{
    s_contourWidth.store(width);
}

float Surface::defaultContourWidth()
{
    return s_contourWidth.load();
}

Surface::Surface() : contourWidth(defaultContourWidth()) {}

Surface::Surface(unsigned s, unsigned c) : contourWidth(defaultContourWidth()), start(s), count(c) {}

Surface::Surface(const Vertex *v, const unsigned short *idx, unsigned nv, unsigned ni)
    : contourWidth(defaultContourWidth()), start(0), count(ni)
{
    vertices.resize(int(nv));
    std::copy(v, v + nv, vertices.begin());
    indices.resize(int(ni));
    std::copy(idx, idx + ni, indices.begin());
}

void Surface::enable(bool on, int cmd)
{
    enabled = on;
    command = cmd;
}

void Surface::buildContour()
{
    if (contourCount != -1)
        return;
    const unsigned tri = qMin<unsigned>(count, unsigned(indices.size())) / 3 * 3;
    std::vector<quint64> edges;
    edges.reserve(tri);
    const unsigned *idx = indices.constData();
    auto add = [&edges](quint32 a, quint32 b) {
        edges.push_back(a < b ? (quint64(a) << 32 | b) : (quint64(b) << 32 | a));
    };
    for (unsigned i = 0; i < tri; i += 3) {
        add(idx[i], idx[i + 1]);
        add(idx[i + 1], idx[i + 2]);
        add(idx[i + 2], idx[i]);
    }
    std::sort(edges.begin(), edges.end());

    QVector<unsigned> border;
    for (size_t g = 0; g < edges.size();) {
        size_t end = g + 1;
        while (end < edges.size() && edges[end] == edges[g])
            ++end;
        if (end - g == 1) {
            border.append(unsigned(edges[g] >> 32));
            border.append(unsigned(edges[g] & 0xFFFFFFFFu));
        }
        g = end;
    }
    if (border.isEmpty())
        return;
    contourStart = indices.size();
    contourCount = border.size();
    indices.append(border);
}

void Surface::calcFlat()
{
    flat = true;
    const unsigned tri = qMin<unsigned>(count, unsigned(indices.size())) / 3 * 3;
    const int nv = vertices.size();
    for (unsigned i = 0; i < tri; i += 3) {
        const unsigned a = indices[int(i)], b = indices[int(i + 1)], c = indices[int(i + 2)];
        if (a >= unsigned(nv) || b >= unsigned(nv) || c >= unsigned(nv))
            continue;
        const float za = vertices[int(a)].z, zb = vertices[int(b)].z, zc = vertices[int(c)].z;
        if (qAbs(za - zb) > 1.0f || qAbs(zb - zc) > 1.0f || qAbs(za - zc) > 1.0f) {
            flat = false;
            return;
        }
    }
}

void Surface::init()
{
    SplitSurface(this);
    for (const QSharedPointer<SubSurface> &sub : qAsConst(subSurfaces))
        sub->init();
}

void Surface::release()
{
    clearSubSurfaces(this);
}

} // namespace Vrel::Glent::Engine
