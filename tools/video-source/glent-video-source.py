#!/usr/bin/python3
# A local RTSP source of moving test pictures for the demo buildings' cameras and for the tests.
# Serves every path: rtsp://ADDRESS:PORT/cameraN shows one of a few test patterns chosen by N (so
# neighbouring cameras differ), any other path the first pattern. Prints "ready PORT" once it
# listens; --port 0 picks a free port.
# Needs GStreamer's RTSP server from the system Python (/usr/bin/python3, package python3-gi).
import argparse
import re
import signal
import sys

import gi

gi.require_version("Gst", "1.0")
gi.require_version("GstRtspServer", "1.0")
from gi.repository import GLib, Gst, GstRtspServer  # noqa: E402

PATTERNS = ["smpte", "ball", "pinwheel", "spokes", "circular", "bar", "gamut", "zone-plate", "colors"]


def pipeline(codec, width, height, rate, pattern):
    source = (f"videotestsrc is-live=true pattern={pattern} ! "
              f"video/x-raw,format=I420,width={width},height={height},framerate={rate}/1")
    if codec == "h264":
        return (f"( {source} ! x264enc tune=zerolatency speed-preset=ultrafast key-int-max={rate} ! "
                "rtph264pay name=pay0 pt=96 config-interval=1 )")
    # jpegenc needs I420 input: 4:4:4 JPEGs are refused by the RTP payloader.
    return f"( {source} ! jpegenc quality=70 ! rtpjpegpay name=pay0 pt=26 )"


class AnyPath(GstRtspServer.RTSPMountPoints):
    """Maps every requested path onto one of the pattern mounts."""

    def do_make_path(self, url):
        digits = re.search(r"(\d+)/*$", url.abspath or "")
        index = int(digits.group(1)) % len(PATTERNS) if digits else 0
        return f"/pattern{index}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8554)
    parser.add_argument("--size", default="640x480")
    parser.add_argument("--rate", type=int, default=10)
    parser.add_argument("--codec", choices=["mjpeg", "h264"], default="mjpeg")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.lower().split("x"))

    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address(args.address)
    server.set_service(str(args.port))
    mounts = AnyPath()
    for index, pattern in enumerate(PATTERNS):
        factory = GstRtspServer.RTSPMediaFactory()
        factory.set_launch(pipeline(args.codec, width, height, args.rate, pattern))
        factory.set_shared(True)
        mounts.add_factory(f"/pattern{index}", factory)
    server.set_mount_points(mounts)
    if server.attach(None) == 0:
        print(f"glent-video-source: cannot listen on {args.address}:{args.port}", file=sys.stderr, flush=True)
        return 1
    print(f"ready {server.get_bound_port()}", flush=True)

    loop = GLib.MainLoop()
    for sig in (signal.SIGINT, signal.SIGTERM):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, sig, loop.quit)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
