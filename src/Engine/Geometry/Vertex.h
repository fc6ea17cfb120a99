#pragma once

#include <QtGlobal>
#include <cstring>

namespace Vrel::Glent::Engine {

// One vertex of a model as it goes into the vertex buffers: position, then normal (24 bytes).
struct Vertex
{
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;

    Vertex() = default;
    Vertex(float px, float py, float pz, float qx, float qy, float qz)
        : x(px), y(py), z(pz), nx(qx), ny(qy), nz(qz)
    {
    }

    // A key per component that orders like the float itself (-0 and +0 alike) and stays a total
    // order when a model carries NaNs, so sorting and ordered maps never misbehave on bad input.
    static quint32 orderKey(float f)
    {
        f += 0.0f; // -0 becomes +0
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    }

    const float *data() const { return &x; }
};

static_assert(sizeof(Vertex) == 24, "Vertex must match the vertex buffer layout");

// Lexicographic over the six floats, x first and normal z last.
inline bool operator<(const Vertex &a, const Vertex &b)
{
    const float *pa = a.data();
    const float *pb = b.data();
    for (int i = 0; i < 6; ++i) {
        const quint32 ka = Vertex::orderKey(pa[i]);
        const quint32 kb = Vertex::orderKey(pb[i]);
        if (ka != kb)
            return ka < kb;
    }
    return false;
}

inline bool operator==(const Vertex &a, const Vertex &b)
{
    const float *pa = a.data();
    const float *pb = b.data();
    for (int i = 0; i < 6; ++i) {
        if (Vertex::orderKey(pa[i]) != Vertex::orderKey(pb[i]))
            return false;
    }
    return true;
}

inline bool operator!=(const Vertex &a, const Vertex &b)
{
    return !(a == b);
}

inline uint qHash(const Vertex &v, uint seed = 0)
{
    quint64 h = 1469598103934665603ull ^ seed;
    const float *p = v.data();
    for (int i = 0; i < 6; ++i) {
        h ^= Vertex::orderKey(p[i]);
        h *= 1099511628211ull;
    }
    return uint(h ^ (h >> 32));
}

} // namespace Vrel::Glent::Engine

Q_DECLARE_TYPEINFO(Vrel::Glent::Engine::Vertex, Q_PRIMITIVE_TYPE);
