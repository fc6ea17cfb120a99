#pragma once

#include "System/ProjectLimits.h"

#include <QByteArray>
#include <QString>

namespace Vrel::Glent::Logic::Project {

// Project archives: zip files in memory whose member "quillo-project.vrp" holds the tagged project.
//
// Reading is careful with what it is given: an empty buffer is no archive (libzip would open it as
// an empty one), a member larger than the size cap is refused before it is inflated, and a member
// is never read past the size its entry declares.
class ProjectArchive
{
public:
    static constexpr const char *MemberName = "quillo-project.vrp";
    // The panel's one project size limit.
    static constexpr qint64 DefaultSizeCap = System::MaxProjectSize;

    enum class Status {
        Extracted,     // bytes hold the member
        NotArchive,    // the input is no zip archive (a bare project, or garbage)
        MissingMember, // an archive without the member
        TooLarge,      // the member declares more than the cap
        Broken,        // an archive that cannot be read (inconsistent, bad data, wrong sizes)
    };

    struct Result
    {
        Status status = Status::NotArchive;
        QByteArray bytes;
        QString error; // a readable reason unless Extracted
    };

    // Opens `archive` and extracts `member` (exact, case-sensitive name).
    static Result extract(const QByteArray &archive, qint64 sizeCap = DefaultSizeCap,
                          const QString &member = QLatin1String(MemberName));

    // A new archive holding `project` as the member (deflated). Empty on failure, with `error` set.
    static QByteArray pack(const QByteArray &project, QString *error = nullptr,
                           const QString &member = QLatin1String(MemberName));
};

} // namespace Vrel::Glent::Logic::Project
