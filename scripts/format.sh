#!/usr/bin/env bash
# Formats the C++ sources with the project's .clang-format; with --check, lists the files that differ
# and exits non-zero instead of changing them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  status=0
  for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then echo "needs formatting: $f"; status=1; fi
  done
  exit $status
fi
clang-format -i "${files[@]}"
