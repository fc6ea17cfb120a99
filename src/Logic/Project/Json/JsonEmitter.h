#pragma once

#include <QString>

#include <string>
#include <vector>

namespace Vrel::Glent::Logic::Project {

// A small streaming JSON writer into a std::string: objects and arrays one member per line (for
// diffing), or inline for short numeric tuples. Reals are written in their shortest exact form;
// values JSON cannot hold (NaN, infinities) become null.
class JsonEmitter
{
public:
    // `pretty`: line breaks and indentation; otherwise no whitespace at all.
    explicit JsonEmitter(std::string &out, bool pretty = true) : m_out(out), m_pretty(pretty) {}

    void beginObject(bool inlined = false) { open('{', inlined); }
    void endObject() { close('}'); }
    void beginArray(bool inlined = false) { open('[', inlined); }
    void endArray() { close(']'); }
    void key(const char *name);

    void value(const QString &text);
    void value(const char *text);
    void value(bool b);
    void value(qint64 n);
    void value(qint32 n) { value(qint64(n)); }
    void value(quint32 n) { value(qint64(n)); }
    void value(double d);
    void value(float f);
    void null();

    template <class T> void member(const char *name, const T &v)
    {
        key(name);
        value(v);
    }

private:
    struct Level
    {
        bool inlined;
        bool first;
    };
    void open(char bracket, bool inlined);
    void close(char bracket);
    void separate();
    void newline();

    std::string &m_out;
    std::vector<Level> m_levels;
    bool m_pretty;
    bool m_afterKey = false;
};

} // namespace Vrel::Glent::Logic::Project
