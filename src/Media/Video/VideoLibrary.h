#pragma once

#include <QString>

namespace Vrel::Glent::Media {

// Process-wide set-up of the video library, done once by the first decoder: network support, and
// its log routed into ours with credentials removed from every line.
class VideoLibrary
{
public:
    static void init();
    // Text of a library error code.
    static QString errorText(int error);
    // Errors of the network or the peer (end of stream, reset, time-out, refusal, abort): the
    // stream is worth opening again later.
    static bool isNetworkError(int error);
};

} // namespace Vrel::Glent::Media
