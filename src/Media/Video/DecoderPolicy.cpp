/*
 * Decides when a blocking video-library call must give up, from the abort flag, the status and the
 * idle time.
 */
#include "Media/Video/DecoderPolicy.h"

namespace Vrel::Glent::Media {

bool DecoderPolicy::interrupt(int status, qint64 sinceActivityMs, bool aborted)
{
    if (aborted)
        return true;
    if (status != VDEC_OPENING && status != VDEC_PLAYING)
        return false;
    // Idle time exactly equal to StallLimitMs does not yet interrupt.
    return sinceActivityMs > StallLimitMs;
}

} // namespace Vrel::Glent::Media
