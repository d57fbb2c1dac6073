# Shared by the run and test commands: install what is missing, then build.
# Sourced, not run.

VTA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VTA_BUILD=${VTA_BUILD:-$VTA_ROOT/build}

vta_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

vta_ensure_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        case "$pkg" in '' | '#'*) continue ;; esac
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done <"$VTA_ROOT/tools/packages.txt"
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Instalando paquetes: ${missing[*]}"
        vta_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        vta_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

vta_build() {
    # The compiler cache the machine keeps makes a clean clone's build a matter of minutes:
    # paths are hashed relative to the clone, so another clone of the same sources hits too.
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        # Depend mode: a file not in the cache is compiled once, without a preprocessor pass
        # first (a third of a second per file here); the compiler's own list of the headers
        # it read tells the next build what a hit has to match.
        export CCACHE_BASEDIR="$VTA_ROOT" CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    # Line tables only (-g1): a crash's backtrace still names functions and lines, and the
    # compiler spends a third less time on each file than with full debugging information.
    cmake -S "$VTA_ROOT" -B "$VTA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        "${launcher[@]}" "$@"
    cmake --build "$VTA_BUILD" --parallel "$(nproc)"
}

# Every test, one more at a time than there are processors: most of a test's time is spent
# waiting (for a server, a timeout, a file's sync), so a third one keeps two processors busy.
# Each running PostgreSQL test claims a server of its own: the pool has one for each.
vta_run_tests() {
    local jobs=$(($(nproc) + 1))
    cd "$VTA_BUILD" &&
        VTA_PGTEST_SERVERS=$jobs QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" "$@"
}
