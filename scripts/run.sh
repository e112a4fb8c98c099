#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default
# Until the application host is built, the program is the foundation's smoke run.
exec ./build/default/tests/foundation_tests --gtest_brief=1
