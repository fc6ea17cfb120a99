#!/usr/bin/env bash
# Starts Glent. Without a display it starts a virtual 1920x1080 X display, saves a screenshot once
# the first frames are drawn, prints its path and keeps running until interrupted.
set -euo pipefail
APP=$(readlink -f "$1")
SHOT_DIR=$(dirname "$(dirname "$APP")")
SHOT="$SHOT_DIR/glent-screenshot.png"
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=convert

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$APP"
fi

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/glent-runtime.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
for n in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISP=":$n"; break; }
done
Xvfb "$DISP" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT INT TERM
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${DISP#:}" ] && break; sleep 0.1; done
export DISPLAY="$DISP"
echo "glent: no display found, running on virtual display $DISPLAY (1920x1080)"

"$APP" &
APP_PID=$!
# Wait until the window is mapped, then until it has really drawn: the virtual screen starts black and
# the app clears it to its skin's background with its first frames.
for _ in $(seq 1 150); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Glent"'; then break; fi
  kill -0 "$APP_PID" 2>/dev/null || { echo "glent exited early"; wait "$APP_PID"; exit 1; }
  sleep 0.2
done
drawn=0
for _ in $(seq 1 150); do
  kill -0 "$APP_PID" 2>/dev/null || { echo "glent exited early"; wait "$APP_PID"; exit 1; }
  if import -window root "$SHOT" 2>/dev/null; then
    mean=$("$CONVERT" "$SHOT" -format '%[fx:mean]' info: 2>/dev/null || echo 0)
    if awk -v m="$mean" 'BEGIN { exit !(m > 0.01) }'; then drawn=1; break; fi
  fi
  sleep 0.2
done
[ $drawn -eq 1 ] || echo "glent: the window drew nothing visible within 30 s; saving the screen anyway"
# Let the first animations settle, then take the picture.
sleep "${GLENT_SHOT_DELAY:-1}"
import -window root "$SHOT"
echo "glent: screenshot saved to $SHOT"
echo "glent: running; press Ctrl+C to stop"
wait "$APP_PID"
