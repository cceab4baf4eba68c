#!/bin/sh
# Runs a Windows program under Wine for the cross build's tests (CMAKE_CROSSCOMPILING_EMULATOR).
#   wine-run.sh PROGRAM [ARGS...]   run a program
#   wine-run.sh --init              create the prefix (once) and keep its wineserver running
#   wine-run.sh --stop              stop the prefix's wineserver
# The prefix is WINEPREFIX when set, else wine-prefix beside this build's CMakeCache.txt, found
# from the working directory upward, else ./wine-prefix.
set -eu

wine_dir=/usr/lib/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine must never try to open windows; tests are console programs.
unset DISPLAY WAYLAND_DISPLAY

find_prefix() {
    dir=$(pwd)
    while [ "$dir" != / ]; do
        if [ -f "$dir/CMakeCache.txt" ]; then
            echo "$dir/wine-prefix"
            return
        fi
        dir=$(dirname "$dir")
    done
    echo "$(pwd)/wine-prefix"
}

if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$(find_prefix)
fi
export WINEPREFIX

# Creating a prefix while another program starts in it fails in odd ways, so the first caller
# creates it under a lock and everyone else waits for it.
ensure_prefix() {
    if [ -f "$WINEPREFIX/.snugview-ready" ]; then
        return
    fi
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.snugview-ready" ]; then
            "$wine_dir/wine64" wineboot --init >/dev/null 2>&1
            "$wine_dir/wineserver" -w
            touch "$WINEPREFIX/.snugview-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# A wineserver that exits a few seconds after its last client can be shutting down just as the
# next test program connects ("recvmsg: Connection reset by peer", CreateProcess failing), so
# the tests keep one running from --init until --stop. It must not hold the caller's output open.
# A server started before --init (by listing a program's tests, at build time or as ctest
# starts) is not persistent, and "wineserver -p" cannot make it so: it refuses to start beside
# it. So that one is stopped first; no test program runs yet.
# The first program of a server session also starts Wine's own services, which live as long as
# the server: start them here with no output attached, or they would hold a test's output open.
keep_server_running() {
    "$wine_dir/wineserver" -k 2>/dev/null || true
    "$wine_dir/wineserver" -w
    if ! "$wine_dir/wineserver" -p </dev/null >/dev/null 2>&1; then
        echo "wine-run.sh: cannot start a persistent wineserver for $WINEPREFIX" >&2
        exit 1
    fi
    "$wine_dir/wine64" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

case "${1:-}" in
--init)
    ensure_prefix
    keep_server_running
    ;;
--stop)
    if [ -d "$WINEPREFIX" ]; then
        "$wine_dir/wineserver" -k 2>/dev/null || true
        "$wine_dir/wineserver" -w 2>/dev/null || true
    fi
    ;;
"")
    echo "usage: $0 PROGRAM [ARGS...] | --init | --stop" >&2
    exit 2
    ;;
*)
    ensure_prefix
    exec "$wine_dir/wine64" "$@"
    ;;
esac
