#!/usr/bin/env bash
# Runs the whole ctest suite on a virtual display, so GL tests draw for real.
# With GLENT_REQUIRE_GL=1 (set by .ci/run) a GL test that finds no OpenGL fails instead of skipping.
set -euo pipefail
BUILD_DIR=${1:-build}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/glent-runtime.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$BUILD_DIR/testhome/runtime" && chmod 700 "$BUILD_DIR/testhome/runtime"
unset DISPLAY WAYLAND_DISPLAY
if [ "${GLENT_REQUIRE_GL:-}" = 1 ]; then
  echo "GL tests: OpenGL required (GLENT_REQUIRE_GL=1)"
fi
cd "$BUILD_DIR"
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  ctest --output-on-failure -j "${CTEST_JOBS:-2}" --timeout 600
