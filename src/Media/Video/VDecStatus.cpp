/*
 * Maps a decoder status to the language-pack key of its text. Stopped, playing and any number
 * outside the enum get null, so no text is shown for them.
 */
#include "Media/Video/VDecStatus.h"

namespace Vrel::Glent::Media {

const char *vdecStatusTextKey(int status)
{
    switch (status) {
    case VDEC_OPENING:
        return "controlCameraStatusOpening";
    case VDEC_ERROR_URL:
        return "controlCameraStatusErrorUrl";
    case VDEC_ERROR_CODEC:
        return "controlCameraStatusErrorCodec";
    case VDEC_ERROR_STREAM:
        return "controlCameraStatusErrorStream";
    case VDEC_ERROR_INTERNAL:
        return "controlCameraStatusErrorInternal";
    case VDEC_ERROR_CORRUPTED:
        return "controlCameraStatusErrorCorrupted";
    default:
        return nullptr;
    }
}

} // namespace Vrel::Glent::Media
