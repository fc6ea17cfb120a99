#pragma once

#include "Media/Video/VDecStatus.h"

#include <QtGlobal>

namespace Vrel::Glent::Media {

// The timing rules of a camera stream, apart from the library that carries them out.
class DecoderPolicy
{
public:
    // A broken or unreachable stream is opened again this long after the previous attempt began.
    static constexpr qint64 RetryIntervalMs = 3000;
    // A blocking open or read that has made no progress for this long is abandoned.
    static constexpr qint64 StallLimitMs = 10000;
    // A playing RTSP session is told to keep playing this often.
    static constexpr qint64 KeepAliveMs = 20000;

    // Whether the video library's blocking call must give up now: always once the pipeline is being
    // torn down; while opening or playing, when nothing happened for longer than the stall limit.
    static bool interrupt(int status, qint64 sinceActivityMs, bool aborted);
};

} // namespace Vrel::Glent::Media
