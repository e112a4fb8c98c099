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
cmake --build "$build" --target argument_fuzzer message_fuzzer

# Both fuzzers, the argument lists' and the engine messages', each for the
# whole time. New inputs go to a corpus of the build's own; the checked-in one
# only seeds it; a finding is left as <fuzzer>-crash-* and so on.
fuzz() {
  local fuzzer="$1" seeds="$2"
  mkdir -p "$build/$fuzzer-corpus"
  "$build/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/$fuzzer-" "$build/$fuzzer-corpus" "$seeds"
}
fuzz argument_fuzzer fuzz/corpus
fuzz message_fuzzer fuzz/message-corpus
