#!/usr/bin/env bash
# Builds zor (installing what the build needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target zor tintbox
exec build/zor
