#pragma once

namespace Vrel::Glent::Media {

// State of a camera stream's decoder. The numbers are fixed: QML and the viewer's texts use them.
enum VDecStatus {
    VDEC_STOPPED = 0,         // stopped by its viewer
    VDEC_OPENING = 1,         // an open attempt is running
    VDEC_ERROR_URL = 2,       // the source could not be opened (or its address is not allowed)
    VDEC_ERROR_CODEC = 3,     // no decoder for the stream's codec
    VDEC_ERROR_STREAM = 4,    // no stream information or no video stream
    VDEC_ERROR_INTERNAL = 5,  // the pixel conversion could not be set up
    VDEC_ERROR_CORRUPTED = 6, // reading failed: end of stream, network error or a stall
    VDEC_PLAYING = 7          // open; pictures are being decoded
};

// Language-pack key of the text shown for a status; null for the statuses that show no text.
const char *vdecStatusTextKey(int status);

} // namespace Vrel::Glent::Media
