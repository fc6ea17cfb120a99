#pragma once

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector>

namespace Vrel::Glent::Engine {

// The model matrix of the renderer with push and pop, as the fixed pipeline had it.
class MatrixStack
{
public:
    void push() { m_saved.append(m_current); }
    // Restores the last saved matrix; nothing to restore leaves the current one.
    void pop()
    {
        if (!m_saved.isEmpty())
            m_current = m_saved.takeLast();
    }
    const QMatrix4x4 &current() const { return m_current; }
    bool empty() const { return m_saved.isEmpty(); }
    void mult(const QMatrix4x4 &m) { m_current *= m; }
    void translate(const QVector3D &v) { m_current.translate(v); }
    void translate(float x, float y, float z) { m_current.translate(x, y, z); }
    void scale(float s) { m_current.scale(s); }
    void rotateZ(float degrees) { m_current.rotate(degrees, 0.0f, 0.0f, 1.0f); }
    void rotate(float degrees, const QVector3D &axis) { m_current.rotate(degrees, axis); }

private:
    QMatrix4x4 m_current;
    QVector<QMatrix4x4> m_saved;
};

} // namespace Vrel::Glent::Engine
