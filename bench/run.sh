#!/usr/bin/env bash
# Builds the benchmarks in an optimized build of their own and runs them.
#   bash bench/run.sh                   every benchmark properly, then the figures beside their floors
#   bash bench/run.sh --smoke           every benchmark once, no thresholds: they still build and work
#   bash bench/run.sh --instructions    the single-thread benchmarks under callgrind: instructions per
#                                       iteration, and the call's own share beside the platform's
# Other arguments go to the benchmark binary, e.g. --benchmark_filter=Vpn.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=time
args=()
for arg in "$@"; do
  case "$arg" in
    --smoke) mode=smoke ;;
    --instructions) mode=instructions ;;
    *) args+=("$arg") ;;
  esac
done

bash scripts/setup.sh
# valgrind: its callgrind header builds into the benchmarks, and --instructions runs under it.
dpkg-query -W -f='${Status}' valgrind 2>/dev/null | grep -q "install ok installed" || {
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends valgrind
}
dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_WERROR=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=ON >/dev/null
cmake --build "$dir" -j "${QUORVEL_JOBS:-6}" --target quorvel_bench quorvel_allocation_check

bench="$dir/bench/quorvel_bench"
case "$mode" in
  smoke)
    "$dir/bench/quorvel_allocation_check"
    # One iteration of each: a figure this short means nothing, only that the road works.
    "$bench" --benchmark_min_time=0 --benchmark_color=false "${args[@]}"
    ;;
  time)
    "$dir/bench/quorvel_allocation_check"
    "$bench" --benchmark_color=false "${args[@]}"
    ;;
  instructions)
    # Cross-thread and multi-thread runs are left out: under valgrind one thread
    # runs at a time, and a spinning partner counts its spinning.
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    filter='^(Floor/(Direct|Bare|Await)|Task/(Bare|Await|ContinueWithCompleted)|Host/|Utils/|Vpn/|Platform/)'
    "$bench" --benchmark_list_tests --benchmark_filter="$filter" "${args[@]}" |
      grep -v -e FromOtherThread -e /threads: >"$out/names"
    while read -r name; do
      valgrind --tool=callgrind --callgrind-out-file="$out/run.%p" "$bench" --benchmark_filter="^${name}\$" \
        --benchmark_min_time=0.01 >/dev/null 2>&1
      # Each measured loop dumps once, labelled with its iterations; the last is the longest.
      awk -v name="$name" '
        /^desc: Trigger: Client Request: iterations / { n = $NF }
        /^summary:/ && n { ir = $2; it = n; n = 0 }
        END { if (it) printf "%s %.0f\n", name, ir / it }' $(ls -v "$out"/run.*) >>"$out/figures"
      rm -f "$out"/run.*
    done <"$out/names"
    # The call's own share: less the same platform calls made alone and less the
    # reading of its string arguments, where the call has them.
    awk '
      { ir[$1] = $2; order[++count] = $1 }
      END {
        share["Utils/getPing"] = "Host/readArguments/getPing"
        share["Vpn/connect/firstAttemptOk"] = "Host/readArguments/connect"
        share["Vpn/connect/perRefusedAttempt"] = "Host/readArguments/connect"
        printf "%-44s %14s %14s %12s\n", "benchmark", "instr/iter", "platform", "own"
        for (i = 1; i <= count; ++i) {
          name = order[i]
          rest = name; sub(/^[^\/]*\//, "", rest)
          platform = (name !~ /^Platform\// && ("Platform/" rest) in ir) ? ir["Platform/" rest] : 0
          own = ir[name] - platform - ((name in share && share[name] in ir) ? ir[share[name]] : 0)
          if (platform || name in share) printf "%-44s %14d %14d %12d\n", name, ir[name], platform, own
          else printf "%-44s %14d\n", name, ir[name]
        }
      }' "$out/figures"
    ;;
esac
