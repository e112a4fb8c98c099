#!/usr/bin/env bash
# Checks the layout of every C++ source against .clang-format and runs the checks of .clang-tidy over every
# translation unit; fails on a difference or a finding.
#   bash scripts/lint.sh            both
#   bash scripts/lint.sh format     the layout only
#   bash scripts/lint.sh tidy       the checks only
# LINT_JOBS sets how many clang-tidy instances run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"

bash scripts/setup.sh
missing=()
for p in clang-format clang-tidy; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

sources() { git ls-files -- '*.cpp' '*.h'; }
units() { git ls-files -- '*.cpp'; }

if [ "$what" = all ] || [ "$what" = format ]; then
  sources | xargs clang-format --dry-run --Werror
  echo "format: $(sources | wc -l) files laid out as .clang-format says"
fi

if [ "$what" = all ] || [ "$what" = tidy ]; then
  # Clang's own compile commands, for every target: tests, benchmarks and the fuzzer. Only configured;
  # nothing is built, as no source is generated.
  build=build/lint
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_WERROR=ON \
    -DQUORVEL_BENCH=ON -DQUORVEL_FUZZ=ON >/dev/null
  # Each translation unit in a clang-tidy of its own, as many at once as there are cores; the tallies of what
  # it suppressed in other code are noise, the findings and the exit status are what counts.
  noise='^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter='
  set +e
  units | xargs -P "${LINT_JOBS:-$(nproc)}" -n 1 clang-tidy -p "$build" --quiet 2>&1 | grep -v -E "$noise"
  status="${PIPESTATUS[1]}"
  set -e
  ((status == 0)) || { echo "tidy: findings above (.clang-tidy)" >&2; exit 1; }
  echo "tidy: $(units | wc -l) translation units without a finding"
fi
