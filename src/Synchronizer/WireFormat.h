#pragma once

#include "System/ProjectLimits.h"

#include <QByteArray>
#include <QDateTime>
#include <cstring>

// Byte-level helpers and constants of the Vrex link: every multi-byte field is little-endian.
namespace Vrel::Glent::Synchronizer::Wire {

// Signatures, compared as one little-endian 32-bit integer.
constexpr quint32 SignatureV2 = 0x58455256; // "VREX"
constexpr quint32 SignatureV3 = 0x33585256; // "VRX3"
constexpr int HeaderSize = 16;

enum PacketType : quint32 {
    INIT = 1,
    INIT_ACK = 2,
    COMMAND = 3,
    COMMAND_ACK = 4,
    STATE_IND = 5,
};

// Limits on counts and lengths announced by a peer. Anything beyond them is a protocol violation.
// The project of INIT_ACK is held to the panel's one project size limit.
constexpr quint32 MaxProjectSize = quint32(System::MaxProjectSize);
constexpr quint32 MaxStringSize = 16u * 1024 * 1024; // strings, blobs and passwords
constexpr quint32 MaxStructDepth = 64;
constexpr quint32 MaxStructCount = 1u << 20;   // elements of one struct
constexpr quint32 MaxVariableCount = 1u << 20; // variables of one packet

inline void putU8(QByteArray &out, quint8 v)
{
    out.append(static_cast<char>(v));
}

inline void putU16(QByteArray &out, quint16 v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.append(b, 2);
}

inline void putU32(QByteArray &out, quint32 v)
{
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.append(b, 4);
}

inline void putF64(QByteArray &out, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, static_cast<quint32>(bits));
    putU32(out, static_cast<quint32>(bits >> 32));
}

inline quint32 getU32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

inline quint16 getU16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<quint16>(u[0] | u[1] << 8);
}

inline double getF64(const char *p)
{
    const quint64 bits = quint64(getU32(p)) | quint64(getU32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// DATETIME: 12 bytes: 0, reserved, year (16), month, day, hour, minute, second, reserved, ms (16).
inline void putDateTime(QByteArray &out, const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    putU8(out, 0);
    putU8(out, 0);
    putU16(out, static_cast<quint16>(d.year()));
    putU8(out, static_cast<quint8>(d.month()));
    putU8(out, static_cast<quint8>(d.day()));
    putU8(out, static_cast<quint8>(t.hour()));
    putU8(out, static_cast<quint8>(t.minute()));
    putU8(out, static_cast<quint8>(t.second()));
    putU8(out, 0);
    putU16(out, static_cast<quint16>(t.msec()));
}

inline QDateTime getDateTime(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    const QDate date(getU16(p + 2), u[4], u[5]);
    const QTime time(u[6], u[7], u[8], getU16(p + 10));
    return QDateTime(date, time, Qt::LocalTime);
}

// A version-3 header: signature, packet counter, type, flags.
inline void putHeader(QByteArray &out, quint32 counter, quint32 type, quint32 flags,
                      quint32 signature = SignatureV3)
{
    putU32(out, signature);
    putU32(out, counter);
    putU32(out, type);
    putU32(out, flags);
}

} // namespace Vrel::Glent::Synchronizer::Wire
