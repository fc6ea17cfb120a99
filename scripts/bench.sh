#!/usr/bin/env bash
# Runs every benchmark in bench/ (each prints its figures as one JSON line last).
set -euo pipefail
BUILD_DIR=${1:-build}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/glent-runtime.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
for b in "$BUILD_DIR"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$b"
done
