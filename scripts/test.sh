#!/usr/bin/env bash
# Installs what is missing, builds with the given preset (default: "default") and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}" cmake --workflow --preset "$preset"
