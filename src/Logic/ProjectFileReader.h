#pragma once

#include "System/ProjectLimits.h"

#include <QByteArray>
#include <QString>

namespace Vrel::Glent::Logic {

// Reads a whole project file: a file on disk, the cloud cache or a compiled-in demo (":/..." paths).
//
// Only regular files are read: a directory, a FIFO, a socket or a device (/dev/zero) is refused
// without waiting for a writer or reading for ever, and a file larger than the limit is refused
// before any of it is read. Blocking: run it on the loader thread, never on the GUI thread.
class ProjectFileReader
{
public:
    struct Result
    {
        bool ok = false;
        QByteArray bytes;
        QString error; // a readable reason unless ok
    };

    static Result read(const QString &path, qint64 limit = System::MaxProjectSize);
};

} // namespace Vrel::Glent::Logic
