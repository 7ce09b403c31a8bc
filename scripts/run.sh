#!/usr/bin/env bash
# Builds what running needs (the library, the host and the loopback backend; no tests), then
# boots the game headless on the sample assets with the local emulated backend (build/run-data). Extra arguments go to the host; with
# --backend <loopback URL> the data directory is build/run-data-rest-<port>. Without --script
# or --seconds the host runs host/scripts/to-the-city.txt: a new player accepts the terms, plays
# in the proposed universe and enters the city.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$ROOT/scripts/deps.sh"

configure_release
cmake --build "$ROOT/build/release" -j "$JOBS" --target kestrova-host kestrova-backend

HOST="$ROOT/build/release/host/kestrova-host"
if [ ! -x "$HOST" ]; then
    echo "scripts/run.sh: the build made no host ($HOST)." >&2
    exit 1
fi
# Each backend keeps its own accounts, so each gets a data directory of its own: the device
# account that the local backend knows means nothing to the loopback one.
DATA="$ROOT/build/run-data"
ARGS=("$@")
TIMED=0
for arg in "${ARGS[@]}"; do
    if [ "$arg" = "--script" ] || [ "$arg" = "--seconds" ]; then
        TIMED=1
    fi
done
if [ "$TIMED" = 0 ]; then
    ARGS+=(--script "$ROOT/host/scripts/to-the-city.txt")
fi
for ((i = 0; i + 1 < ${#ARGS[@]}; ++i)); do
    if [ "${ARGS[i]}" = "--backend" ] && [ "${ARGS[i+1]}" != "local" ]; then
        PORT="${ARGS[i+1]#http://127.0.0.1:}"
        DATA="$ROOT/build/run-data-rest-${PORT%%/*}"
    fi
done
exec "$HOST" --resources "$ROOT/assets" --data "$DATA" "${ARGS[@]}"
