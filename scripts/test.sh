#!/usr/bin/env bash
# Installs what is missing, builds with the given preset (default: "default") and runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
