#!/usr/bin/env bash
# Starts Glent (extra arguments go to it). Without a display it runs on a virtual 1920x1080 X display:
# Glent saves a screenshot once the first project is drawn, prints its path and keeps running until
# interrupted (Ctrl+C).
# The demo buildings' cameras play rtsp://127.0.0.1:8554/cameraN. Unless something already listens
# there (a real source, or another run), a local test-picture source is started for them and stopped
# when Glent ends. GLENT_VIDEO_SOURCE=0 leaves it out.
set -euo pipefail
APP=$(readlink -f "$1")
shift
BUILD=$(dirname "$(dirname "$APP")")
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SHOT="$BUILD/glent-screenshot.png"
VIDEO_PORT=8554

start_video_source() {
  [ "${GLENT_VIDEO_SOURCE:-1}" != 0 ] || return 0
  if (exec 3<>"/dev/tcp/127.0.0.1/$VIDEO_PORT") 2>/dev/null; then
    echo "glent: demo cameras use the video source already on 127.0.0.1:$VIDEO_PORT"
    return 0
  fi
  if ! /usr/bin/python3 -c 'import gi; gi.require_version("GstRtspServer", "1.0")' 2>/dev/null; then
    echo "glent: no GStreamer RTSP server (bash scripts/setup.sh installs it); demo cameras stay dark"
    return 0
  fi
  local log="$BUILD/video-source.log"
  /usr/bin/python3 "$ROOT/tools/video-source/glent-video-source.py" --port "$VIDEO_PORT" >"$log" 2>&1 &
  VIDEO_PID=$!
  trap 'kill "$VIDEO_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    grep -q '^ready' "$log" 2>/dev/null && break
    sleep 0.1
  done
  echo "glent: demo cameras: test pictures on rtsp://127.0.0.1:$VIDEO_PORT/ (log: $log)"
}

start_video_source

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$APP" "$@"
  exit $?
fi

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/glent-runtime.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
rm -f "$SHOT"
echo "glent: no display found, running on a virtual 1920x1080 display; press Ctrl+C to stop"
# xvfb-run picks a free display number, waits for the server and stops it when Glent ends.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$APP" --screenshot "$SHOT" "$@"
