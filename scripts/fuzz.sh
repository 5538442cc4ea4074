#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one for a while:
#   scripts/fuzz.sh NAME SECONDS      e.g. scripts/fuzz.sh level_reader_fuzz 600
# The corpus lives in fuzz-corpus/NAME (seeded from fuzz/seeds/NAME when that exists).
set -euo pipefail
name=${1:?fuzz target name}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DHEXPOP_FUZZ=ON -DHEXPOP_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "fuzz_$name" -j8
corpus="$root/fuzz-corpus/$name"
mkdir -p "$corpus"
if [ -d "$root/fuzz/seeds/$name" ]; then cp -n "$root/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null || true; fi
cd "$build"
"$build/fuzz_$name" "$corpus" -max_total_time="$seconds" -print_final_stats=1
