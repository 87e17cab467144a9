# Shared by the scripts beside it, which source it.
# shellcheck shell=bash
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

export WINEPREFIX="$root/build/wine"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET, no browser, no menu entries in the user's home; a crash ends its process.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Keeps one Wine server up until the calling script ends, which makes each process start fast.
# A server that is already running is used and left running.
start_wine() {
    if ! wineserver -k0 2>/dev/null; then
        trap 'wineserver -k || true; wineserver -w' EXIT
        wineserver -p </dev/null >/dev/null 2>&1
    fi
    # Wine's own services must not inherit the output of the first test.
    wine wineboot </dev/null >/dev/null 2>&1
}

# build [<target>...]: sets the machine up, starts Wine and builds; everything by default.
build() {
    "$root/scripts/setup"
    start_wine
    cd "$root"
    [[ -f build/build.ninja ]] || cmake --preset release
    cmake --build --preset release --target "${@:-all}"
}

# run_with_servers <command>...: registers the host stand-in and the product, runs the command in
# build/bin and unregisters them again, also when it fails. Returns the command's status.
run_with_servers() {
    local servers=(KorvidHost.dll KFileSystemTransfer.dll) server status=0
    cd "$root/build/bin"
    for server in "${servers[@]}"; do
        wine regsvr32 /s "$server" || fail "regsvr32 could not register $server"
    done
    echo "Registered ${servers[*]} with regsvr32."

    "$@" || status=$?

    for server in "${servers[@]}"; do
        wine regsvr32 /s /u "$server" || fail "regsvr32 could not unregister $server"
    done
    return "$status"
}
