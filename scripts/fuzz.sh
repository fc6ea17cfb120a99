#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and runs each for FUZZ_SECONDS (default 20).
set -euo pipefail
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not available, skipped"; exit 0
fi
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)"
status=0
found=0
for target in build-fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus="fuzz/${name#fuzz_}/corpus"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz: running $name for ${FUZZ_SECONDS:-20} s"
  if ! "$target" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=1 "$work" 2> "build-fuzz/$name.log"; then
    tail -n 40 "build-fuzz/$name.log"; status=1
  else
    grep -E 'stat::number_of_executed_units' "build-fuzz/$name.log" || true
  fi
  rm -rf "$work"
done
[ $found -eq 1 ] || echo "fuzz: no fuzz targets yet"
exit $status
