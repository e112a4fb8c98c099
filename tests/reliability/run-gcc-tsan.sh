#!/usr/bin/env bash
# Builds the reliability tests with GCC under the thread sanitizer in their own
# build directory and runs the seeded interleavings there (the Clang thread
# sanitizer build runs them with every other test through the tsan preset).
# QUORVEL_SEEDS, QUORVEL_FIRST_SEED and QUORVEL_SEED pass through to the test.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
build=build/rel-gcc-tsan

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DQUORVEL_WERROR=ON \
  -DQUORVEL_SANITIZE=thread
cmake --build "$build" --target reliability_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$build/tests/reliability/reliability_tests" --gtest_filter='SeededInterleavings.*:Forced*.*:*DisconnectWhile*.*:*DisconnectBefore*.*'
