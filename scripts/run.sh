#!/usr/bin/env bash
# Starts Glent (extra arguments go to it). Without a display it runs on a virtual 1920x1080 X display:
# Glent saves a screenshot once the first project is drawn, prints its path and keeps running until
# interrupted (Ctrl+C).
set -euo pipefail
APP=$(readlink -f "$1")
shift
SHOT="$(dirname "$(dirname "$APP")")/glent-screenshot.png"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$APP" "$@"
fi

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/glent-runtime.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
rm -f "$SHOT"
echo "glent: no display found, running on a virtual 1920x1080 display; press Ctrl+C to stop"
# xvfb-run picks a free display number, waits for the server and stops it when Glent ends.
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$APP" --screenshot "$SHOT" "$@"
