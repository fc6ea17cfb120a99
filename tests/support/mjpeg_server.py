#!/usr/bin/env python3
# MJPEG over HTTP for the camera tests: serves every client a multipart/x-mixed-replace stream of
# JPEG test pictures (made once with ffmpeg) at --rate pictures per second. With --then WxH --after N
# each client gets N pictures of --size, then pictures of the second size (a camera changing its
# resolution mid-stream). With --raw the pictures are sent back to back without multipart framing,
# as a key-frame-only Mxpeg camera sends them. Prints "ready PORT" once listening; --port 0 picks a
# free port.
import argparse
import glob
import http.server
import os
import socketserver
import subprocess
import sys
import tempfile
import time

BOUNDARY = b"glentframe"


def make_frames(size, count, folder):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", f"testsrc=size={size}:rate=10",
                    "-frames:v", str(count), "-q:v", "5", "-pix_fmt", "yuvj420p",
                    os.path.join(folder, "f%03d.jpg")], check=True)
    return [open(f, "rb").read() for f in sorted(glob.glob(os.path.join(folder, "*.jpg")))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--size", default="640x480")
    parser.add_argument("--then", default="")
    parser.add_argument("--after", type=int, default=20)
    parser.add_argument("--rate", type=float, default=10)
    parser.add_argument("--raw", action="store_true")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="glent-mjpeg-")
    first = make_frames(args.size, 20, os.path.join(work, "a"))
    second = make_frames(args.then, 20, os.path.join(work, "b")) if args.then else None

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *a):
            pass

        def do_GET(self):
            self.send_response(200)
            if args.raw:
                self.send_header("Content-Type", "application/octet-stream")
            else:
                self.send_header("Content-Type", "multipart/x-mixed-replace;boundary=" + BOUNDARY.decode())
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            n = 0
            try:
                while True:
                    frames = second if second and n >= args.after else first
                    jpeg = frames[n % len(frames)]
                    if args.raw:
                        self.wfile.write(jpeg)
                    else:
                        self.wfile.write(b"--" + BOUNDARY + b"\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                                         str(len(jpeg)).encode() + b"\r\n\r\n" + jpeg + b"\r\n")
                    self.wfile.flush()
                    n += 1
                    time.sleep(1.0 / args.rate)
            except (BrokenPipeError, ConnectionResetError):
                pass

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True
        allow_reuse_address = True

    server = Server(("127.0.0.1", args.port), Handler)
    print(f"ready {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
