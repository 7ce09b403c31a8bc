#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it runs apt-get; otherwise it
# prints the one apt-get line that is needed and fails.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    libcjson-dev libcurl4-openssl-dev librapidxml-dev libutfcpp-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    default-jdk-headless libsqlite3-dev libcpp-httplib-dev libssl-dev zlib1g-dev libre2-dev libpng-dev
    libutf8proc-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
