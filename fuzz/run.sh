#!/usr/bin/env bash
# Builds the argument-list fuzzer with Clang, libFuzzer and the address and
# undefined-behaviour sanitizers in its own build directory, then fuzzes for
# a bounded time (first argument, in seconds; default 180), starting from the
# checked-in corpus. Exits non-zero on a finding, whose input is left in the
# build directory as crash-*, leak-* or timeout-*.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds="${1:-180}"
build=build/rel-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEL_WERROR=ON -DQUORVEL_TESTS=OFF -DQUORVEL_FUZZ=ON -DQUORVEL_SANITIZE="address;undefined" \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build" --target argument_fuzzer

# New inputs go to a corpus of the build's own; the checked-in one only seeds it.
mkdir -p "$build/corpus"
"$build/fuzz/argument_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$build/" "$build/corpus" fuzz/corpus
