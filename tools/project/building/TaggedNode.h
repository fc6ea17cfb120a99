#pragma once

// A node of the tagged project format as the builder writes it: null, boolean, integer, real, text or
// list. Lists serve both as arrays and as records (fields by position).

#include <QByteArray>
#include <QString>
#include <QVector>
#include <initializer_list>

namespace Vrel::Glent::Tools::Building {

class TaggedNode
{
public:
    enum Kind { Null = 0, Bool = 1, Int = 3, Real = 4, Text = 5, List = 6 };

    TaggedNode() = default;
    static TaggedNode null() { return TaggedNode(); }
    static TaggedNode boolean(bool v);
    static TaggedNode integer(qint32 v);
    static TaggedNode real(double v);
    static TaggedNode text(const QString &v);
    static TaggedNode list(std::initializer_list<TaggedNode> items = {});
    static TaggedNode intList(const QVector<int> &values);
    static TaggedNode textList(const QStringList &values);

    TaggedNode &append(const TaggedNode &child);
    Kind kind() const { return m_kind; }
    int size() const { return m_children.size(); }
    const TaggedNode &at(int i) const { return m_children.at(i); }

    // Appends the node's bytes (type byte, little-endian payload, children) to out.
    void write(QByteArray &out) const;

private:
    Kind m_kind = Null;
    bool m_bool = false;
    qint32 m_int = 0;
    double m_real = 0;
    QString m_text;
    QVector<TaggedNode> m_children;
};

} // namespace Vrel::Glent::Tools::Building
