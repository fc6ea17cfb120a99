/*
 * Decodes link packets from a byte stream incrementally. feed() appends bytes; next() advances a
 * stage machine (header, body, variable count, variables, trailing bytes) and returns Header,
 * Packet, NeedMore or Violation, keeping its place between calls. Reading moves m_pos through
 * m_buf, which is compacted only when worth it. Variables are first scanned for completeness and
 * limits without allocating, then decoded by readVariable() and readValue(), which rely on that
 * scan. Version 2 has a four-byte header and only a variable list; version 3 adds counter, type
 * and flags, and typed bodies.
 */
#include "Synchronizer/PacketDecoder.h"

#include "Synchronizer/LinkLog.h"
#include "Synchronizer/WireFormat.h"

#include <QDebug>

namespace Vrel::Glent::Synchronizer {

namespace {

// Reads one value that scanVariable() has already checked to be complete and within limits.
Value readValue(const char *&p)
{
    Value value;
    const quint8 type = static_cast<quint8>(*p++);
    switch (type) {
    case Value::NULLT:
        break;
    case Value::INT:
        value.SetInt(Wire::getU32(p));
        p += 4;
        break;
    case Value::BOOL:
        value.SetBool(*p++ != 0);
        break;
    case Value::DOUBLE:
        value.SetDouble(Wire::getF64(p));
        p += 8;
        break;
    case Value::STRING: {
        const quint32 n = Wire::getU32(p);
        p += 4;
        // A string ends at its first zero byte if it has one, otherwise at its length. Length 6
        // with bytes a, b, 0, x, y, z yields "ab" but still advances 6.
        const char *zero = static_cast<const char *>(memchr(p, 0, n));
        value.SetString(QString::fromUtf8(p, zero ? int(zero - p) : int(n)));
        p += n;
        break;
    }
    case Value::BLOB: {
        const quint32 n = Wire::getU32(p);
        p += 4;
        value.SetBlob(QByteArray(p, int(n)));
        p += n;
        break;
    }
    case Value::STRUCT: {
        const quint32 k = Wire::getU32(p);
        p += 4;
        Value::List list;
        // Recursion depth here is bounded by the scan's MaxStructDepth check.
        for (quint32 i = 0; i < k; ++i)
            list.append(readValue(p));
        value.SetStruct(list);
        break;
    }
    case Value::DATETIME:
        value.SetDateTime(Wire::getDateTime(p));
        p += 12;
        break;
    // SCHEDULE and unknown codes read no payload, matching the scan, which counts only their type
    // byte.
    case Value::SCHEDULE:
        qCCritical(lcLink) << "Value::SCHEDULE not implemented yet";
        break;
    default:
        qCDebug(lcLink) << "Synchronizer::ReadValue: undefined type " << type;
        break;
    }
    return value;
}

Variable readVariable(const char *p)
{
    Variable variable;
    variable.setId(Wire::getU32(p));
    // Bytes 0 to 3 hold the identifier and byte 4 the attribute bits; a value follows only when
    // Valid is set.
    const quint8 attributes = static_cast<quint8>(p[4]);
    p += 5;
    if (attributes & Variable::Valid)
        variable.setVal(readValue(p));
    variable.setAttributes(attributes);
    // The timestamp and list bits are only logged; no bytes are read for them.
    if (attributes & Variable::TimeStamp)
        qCDebug(lcLink) << "read timestamp not defined yet";
    if (attributes & Variable::IsList)
        qCDebug(lcLink) << "read list not defined yet";
    return variable;
}

} // namespace

// Any version other than 2 is treated as 3.
PacketDecoder::PacketDecoder(int protocolVersion) : m_version(protocolVersion == 2 ? 2 : 3) {}

void PacketDecoder::feed(const QByteArray &bytes)
{
    if (m_pos == m_buf.size()) {
        m_buf = bytes; // nothing pending: take the bytes over without copying
        m_pos = 0;
    } else {
        m_buf.append(bytes);
    }
}

void PacketDecoder::feed(const char *data, qsizetype size)
{
    m_buf.append(data, int(size));
}

void PacketDecoder::reset()
{
    m_buf.clear();
    m_pos = 0;
    m_stage = Stage::Header;
    m_packet = Packet();
    m_error.clear();
    m_remaining = 0;
    m_scanStarted = false;
}

PacketDecoder::Result PacketDecoder::violation(const QString &text)
{
    // Stores the text for the caller and leaves the stage and read position unchanged, so the next
    // call to next() meets the same bytes.
    m_error = text;
    return Result::Violation;
}

PacketDecoder::Result PacketDecoder::next()
{
    // Loops only when a stage ends without a result; the Count stage moves on to Variables this
    // way.
    for (;;) {
        switch (m_stage) {
        case Stage::Header: {
            // A version 3 header holds signature, counter, type and flags as 32-bit words; version
            // 2 has only the signature.
            const int size = m_version == 3 ? Wire::HeaderSize : 4;
            if (!have(size))
                return needMore();
            m_packet = Packet();
            m_packet.signature = Wire::getU32(cur());
            if (m_version == 3) {
                m_packet.counter = Wire::getU32(cur() + 4);
                m_packet.type = Wire::getU32(cur() + 8);
                m_packet.flags = Wire::getU32(cur() + 12);
            }
            m_pos += size;
            m_stage = Stage::Body;
            // The header is returned before any body byte is needed; the next call continues with
            // the body.
            return Result::Header;
        }
        case Stage::Body:
            return startBody();
        case Stage::Count: {
            if (!have(4))
                return needMore();
            const quint32 count = Wire::getU32(cur());
            // Checked before anything is stored, so an oversized count is refused at once.
            if (count > Wire::MaxVariableCount)
                return violation(
                    QStringLiteral("variable count %1 exceeds %2").arg(count).arg(Wire::MaxVariableCount));
            m_pos += 4;
            m_remaining = count;
            m_stage = Stage::Variables;
            break;
        }
        case Stage::Variables:
            return readVariables();
        case Stage::Bytes: {
            if (!have(m_bytesWanted))
                return needMore();
            // Only INIT and INIT_ACK reach this stage: the bytes are the project for INIT_ACK and
            // the password otherwise.
            QByteArray bytes = m_buf.mid(int(m_pos), int(m_bytesWanted));
            m_pos += m_bytesWanted;
            if (m_packet.type == Wire::INIT_ACK)
                m_packet.project = bytes;
            else
                m_packet.password = bytes;
            return finish();
        }
        }
    }
}

// Drops the bytes already consumed once they outweigh the pending ones, so keeping a partial
// packet costs amortised constant time per byte.
PacketDecoder::Result PacketDecoder::needMore()
{
    // With m_pos at 600 in a 1000-byte buffer, 600 bytes are dropped; at 300 they are kept.
    if (m_pos > 0 && m_pos >= m_buf.size() - m_pos) {
        m_buf.remove(0, int(m_pos));
        m_pos = 0;
    }
    return Result::NeedMore;
}

// The fields after the header, by packet type.
PacketDecoder::Result PacketDecoder::startBody()
{
    if (m_version == 2) {
        m_stage = Stage::Count;
        return next();
    }
    const quint32 flags = m_packet.flags;
    switch (m_packet.type) {
    case Wire::INIT: {
        // INIT holds a 32-bit value, a hash if flag bit 0 is set, then a password length if bit 1
        // is set; flags 3 need 12 bytes before the password.
        const int fixed = 4 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0);
        // Nothing is consumed until the whole fixed part is present, so after NeedMore the next
        // call parses it again from the start.
        if (!have(fixed))
            return needMore();
        const char *p = cur();
        m_packet.value = static_cast<qint32>(Wire::getU32(p));
        p += 4;
        if (flags & 1) {
            m_packet.hasHash = true;
            m_packet.hash = Wire::getU32(p);
            p += 4;
        }
        if (flags & 2) {
            const quint32 n = Wire::getU32(p);
            if (n > Wire::MaxStringSize)
                return violation(
                    QStringLiteral("password length %1 exceeds %2").arg(n).arg(Wire::MaxStringSize));
            m_bytesWanted = n;
            m_pos += fixed;
            m_stage = Stage::Bytes;
            return next();
        }
        m_pos += fixed;
        return finish();
    }
    case Wire::INIT_ACK: {
        // INIT_ACK holds a value, then with flag bit 0 a hash and a project size; flags 1 need 12
        // bytes before the project.
        const int fixed = 4 + ((flags & 1) ? 8 : 0);
        if (!have(fixed))
            return needMore();
        const char *p = cur();
        m_packet.value = static_cast<qint32>(Wire::getU32(p));
        if (flags & 1) {
            const quint32 size = Wire::getU32(p + 8);
            if (size > Wire::MaxProjectSize)
                return violation(
                    QStringLiteral("project size %1 exceeds %2").arg(size).arg(Wire::MaxProjectSize));
            m_packet.hasHash = true;
            m_packet.hasProject = true;
            m_packet.hash = Wire::getU32(p + 4);
            m_bytesWanted = size;
            m_pos += fixed;
            m_stage = Stage::Bytes;
            return next();
        }
        m_pos += fixed;
        return finish();
    }
    case Wire::COMMAND_ACK:
        if (!have(8))
            return needMore();
        m_packet.ackFields[0] = Wire::getU32(cur());
        m_packet.ackFields[1] = Wire::getU32(cur() + 4);
        m_pos += 8;
        return finish();
    case Wire::COMMAND:
    case Wire::STATE_IND:
        m_stage = Stage::Count;
        return next();
    default:
        // An unknown type cannot be skipped because its length is unknown.
        return violation(QStringLiteral("unknown packet type %1").arg(m_packet.type));
    }
}

PacketDecoder::Result PacketDecoder::finish()
{
    // The finished packet stays in m_packet until the next header is parsed.
    m_stage = Stage::Header;
    return Result::Packet;
}

PacketDecoder::Result PacketDecoder::readVariables()
{
    while (m_remaining > 0) {
        // Each variable is decoded only after its scan is complete, so readVariable() stays within
        // the bytes present.
        const Scan s = scanVariable();
        if (s == Scan::NeedMore)
            return needMore();
        if (s == Scan::Violation)
            return Result::Violation;
        m_packet.variables.append(readVariable(cur()));
        m_pos += m_scanLen;
        // Clearing the flag makes the next scan start at the new read position.
        m_scanStarted = false;
        --m_remaining;
    }
    return finish();
}

// Checks, without allocating, that the variable at the read position is complete and within the
// limits. The scan resumes where it stopped, so a variable trickling in costs linear time.
PacketDecoder::Scan PacketDecoder::scanVariable()
{
    const qsizetype avail = m_buf.size() - m_pos;
    const char *base = cur();
    if (!m_scanStarted) {
        if (avail < 5)
            return Scan::NeedMore;
        // m_scanLen counts the bytes checked, starting after the identifier and attribute byte.
        // m_scanStack holds how many values remain at each open level, starting with one when
        // Valid is set.
        m_scanStarted = true;
        m_scanLen = 5;
        m_scanStack.clear();
        if (static_cast<quint8>(base[4]) & Variable::Valid)
            m_scanStack.append(1);
    }
    while (!m_scanStack.isEmpty()) {
        // A finished level is popped: a struct of 2 ints pushes 2, each int decrements it, and the
        // 0 is removed here.
        if (m_scanStack.last() == 0) {
            m_scanStack.removeLast();
            continue;
        }
        if (avail < m_scanLen + 1)
            return Scan::NeedMore;
        const quint8 type = static_cast<quint8>(base[m_scanLen]);
        // need is the value's whole size including its type byte; an INT takes 1 + 4 = 5 bytes.
        qsizetype need = 1;
        switch (type) {
        case Value::INT:
            need = 5;
            break;
        case Value::BOOL:
            need = 2;
            break;
        case Value::DOUBLE:
            need = 9;
            break;
        case Value::DATETIME:
            need = 13;
            break;
        case Value::STRING:
        case Value::BLOB:
        case Value::STRUCT: {
            if (avail < m_scanLen + 5)
                return Scan::NeedMore;
            const quint32 n = Wire::getU32(base + m_scanLen + 1);
            if (type == Value::STRUCT) {
                if (n > Wire::MaxStructCount) {
                    m_error = QStringLiteral("struct count %1 exceeds %2").arg(n).arg(Wire::MaxStructCount);
                    return Scan::Violation;
                }
                // The depth is the stack size before this struct is pushed, so the variable's own
                // value counts as one level.
                if (quint32(m_scanStack.size()) > Wire::MaxStructDepth) {
                    m_error = QStringLiteral("structs nested deeper than %1").arg(Wire::MaxStructDepth);
                    return Scan::Violation;
                }
                // The struct counts as one value of its parent; its 5-byte header is consumed now,
                // and its members are scanned as a new level.
                --m_scanStack.last();
                m_scanLen += 5;
                m_scanStack.append(n);
                continue;
            }
            if (n > Wire::MaxStringSize) {
                m_error = QStringLiteral("%1 length %2 exceeds %3")
                              .arg(type == Value::STRING ? "string" : "blob")
                              .arg(n)
                              .arg(Wire::MaxStringSize);
                return Scan::Violation;
            }
            need = 5 + qsizetype(n);
            break;
        }
        default: // NULLT, SCHEDULE and unknown codes carry no payload
            break;
        }
        // On NeedMore, m_scanLen and the stack already record every value checked, so the next
        // call resumes at this value.
        if (avail < m_scanLen + need)
            return Scan::NeedMore;
        m_scanLen += need;
        --m_scanStack.last();
    }
    // On Complete, m_scanLen is the variable's total size, which readVariables() adds to m_pos.
    return Scan::Complete;
}

} // namespace Vrel::Glent::Synchronizer
