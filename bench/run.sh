#!/usr/bin/env bash
# Builds the benchmarks in an optimized build of their own and runs them.
#   bash bench/run.sh            every benchmark properly, then the figures beside their floors
#   bash bench/run.sh --smoke    every benchmark once, no thresholds: they still build and work
# Other arguments go to the benchmark binary, e.g. --benchmark_filter=Vpn.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
args=()
for arg in "$@"; do
  case "$arg" in
    --smoke) smoke=1 ;;
    *) args+=("$arg") ;;
  esac
done

bash scripts/setup.sh
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_WERROR=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$dir" --target quorvel_bench quorvel_allocation_check

"$dir/bench/quorvel_allocation_check"
if ((smoke)); then
  # One iteration of each: a figure this short means nothing, only that the road works.
  "$dir/bench/quorvel_bench" --benchmark_min_time=0 --benchmark_color=false "${args[@]}"
else
  "$dir/bench/quorvel_bench" --benchmark_color=false "${args[@]}"
fi
