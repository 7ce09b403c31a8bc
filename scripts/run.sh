#!/usr/bin/env bash
# Builds the library and the host, then boots the game headless on the sample assets
# with the local emulated backend. Extra arguments go to the host.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/deps.sh"

configure_build "$ROOT/build/release" Release
cmake --build "$ROOT/build/release" -j "$JOBS"

HOST="$ROOT/build/release/host/kestrova-host"
if [ ! -x "$HOST" ]; then
    echo "The host is not built yet: the library has no boot path to run." >&2
    exit 1
fi
exec "$HOST" --resources "$ROOT/assets" --data "$ROOT/build/run-data" "$@"
