# Shared by the run and test commands: where the JDK is and how to configure a build.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

# Debian's JDK, even when another JDK is first on PATH.
if [ -d /usr/lib/jvm/default-java ]; then
    export JAVA_HOME=/usr/lib/jvm/default-java
fi

# configure_build DIR BUILD_TYPE [extra cmake args...]
configure_build() {
    local dir="$1" type="$2"
    shift 2
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${launcher[@]}" "$@" >/dev/null
}

# The optimised tree that scripts/run.sh and scripts/test.sh share: both configure it alike, so
# neither rebuilds what the other built. It shows the developer tools' entry points; the
# sanitizer tree keeps the default (hidden), so both ways are tested.
configure_release() {
    configure_build "$ROOT/build/release" Release -DKESTROVA_WERROR=ON -DKESTROVA_DEV_TOOLS=ON
    ln -sf release/compile_commands.json "$ROOT/build/compile_commands.json"
}
