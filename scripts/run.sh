#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program until it is asked to
# end (Ctrl-C, or SIGTERM). The stand-in platform traces the start-up on stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default
exec ./build/default/app/quorvel
