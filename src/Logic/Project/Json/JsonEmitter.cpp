/*
 * Streams JSON text while keeping a stack of open levels. Each key, value and opening bracket
 * first calls separate, which writes the comma and line break its level needs. A value that
 * follows a key skips that step through m_afterKey. Callers must therefore alternate keys and
 * values inside objects and match each begin with an end.
 */
#include "Logic/Project/Json/JsonEmitter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Vrel::Glent::Logic::Project {

void JsonEmitter::newline()
{
    if (!m_pretty)
        return;
    m_out.push_back('\n');
    // Two spaces of indent per open level.
    m_out.append(m_levels.size() * 2, ' ');
}

void JsonEmitter::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level &level = m_levels.back();
    if (!level.first)
        m_out.append(level.inlined && m_pretty ? ", " : ",");
    level.first = false;
    if (!level.inlined)
        newline();
}

void JsonEmitter::open(char bracket, bool inlined)
{
    separate();
    m_out.push_back(bracket);
    // An inline level forces all its children inline, so an array nested in an inline object stays
    // on one line.
    const bool parentInlined = !m_levels.empty() && m_levels.back().inlined;
    m_levels.push_back({inlined || parentInlined, true});
}

void JsonEmitter::close(char bracket)
{
    const Level level = m_levels.back();
    m_levels.pop_back();
    // A level with no members gets no line break, so an empty array prints as [].
    if (!level.inlined && !level.first)
        newline();
    m_out.push_back(bracket);
    if (m_levels.empty() && m_pretty)
        m_out.push_back('\n');
}

void JsonEmitter::key(const char *name)
{
    separate();
    m_out.push_back('"');
    // The name is copied without escaping, so it must contain no quote or backslash.
    m_out.append(name);
    m_out.append(m_pretty ? "\": " : "\":");
    m_afterKey = true;
}

void JsonEmitter::value(const QString &text)
{
    separate();
    const QByteArray utf8 = text.toUtf8();
    m_out.push_back('"');
    for (const char c : utf8) {
        switch (c) {
        case '"':
            m_out.append("\\\"");
            break;
        case '\\':
            m_out.append("\\\\");
            break;
        case '\n':
            m_out.append("\\n");
            break;
        case '\r':
            m_out.append("\\r");
            break;
        case '\t':
            m_out.append("\\t");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                m_out.append(buf);
            } else {
                m_out.push_back(c);
            }
        }
    }
    m_out.push_back('"');
}

void JsonEmitter::value(const char *text)
{
    value(QString::fromUtf8(text));
}

void JsonEmitter::value(bool b)
{
    separate();
    m_out.append(b ? "true" : "false");
}

void JsonEmitter::value(qint64 n)
{
    separate();
    char buf[24];
    // 24 bytes hold the 20 characters of the longest qint64.
    const auto result = std::to_chars(buf, buf + sizeof buf, n);
    m_out.append(buf, result.ptr);
}

void JsonEmitter::value(double d)
{
    separate();
    if (!std::isfinite(d)) {
        m_out.append("null");
        return;
    }
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, d);
    m_out.append(buf, result.ptr);
}

void JsonEmitter::value(float f)
{
    separate();
    if (!std::isfinite(f)) {
        m_out.append("null");
        return;
    }
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, f);
    m_out.append(buf, result.ptr);
}

void JsonEmitter::null()
{
    separate();
    m_out.append("null");
}

} // namespace Vrel::Glent::Logic::Project
