#!/usr/bin/env bash
# Installs what the chosen jobs need, only what is missing. Safe to run again and again; needs
# root (or sudo) on a fresh Debian machine.
#   setup.sh OPTION...
#     --build       the native build of the module and of simhost (what run-example.sh needs)
#     --tests       the native build's test suites: GoogleTest, valgrind
#     --sanitizers  clang with AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer (native-asan)
#     --lint        clang-format and clang-tidy 22 (the lint tests; the native build's tests need
#                   clang-format, the clang build's clang-tidy-22)
#     --browser     Debian's Chromium, Node.js and the browser tests' npm package
#     --windows     the MinGW-w64 cross build, Wine and pefile (preset windows, release.sh)
#     --bench       Google Benchmark (preset bench)
#     --all         all of these (test-all.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '4,14s/^# \{0,1\}//p' "$0" >&2
    exit 2
}
[[ $# -gt 0 ]] || usage

build=(cmake ninja-build g++ nlohmann-json3-dev rapidjson-dev libcli11-dev libssl-dev)
packages=()
browser=0
for option in "$@"; do
    case $option in
    --build) packages+=("${build[@]}") ;;
    --tests) packages+=("${build[@]}" python3 libgtest-dev libgmock-dev googletest valgrind) ;;
    --sanitizers) packages+=("${build[@]}" clang libclang-rt-14-dev) ;;
    # clang-tidy-22 comes from bookworm-security, one of Debian's own sources.
    --lint) packages+=(clang-format clang-tidy-22) ;;
    --browser)
        browser=1
        packages+=(chromium)
        ;;
    # The cross build takes GoogleTest from its source package and mirrors the header-only
    # packages; the packaging checks read the module with Debian's python3 and pefile.
    --windows) packages+=(cmake ninja-build g++-mingw-w64-x86-64-win32 wine64 python3 python3-pefile
                          googletest nlohmann-json3-dev rapidjson-dev libcli11-dev) ;;
    --bench) packages+=("${build[@]}" libbenchmark-dev valgrind python3) ;;
    --all) exec "$0" --build --tests --sanitizers --lint --browser --windows --bench ;;
    *) usage ;;
    esac
done
# The browser tests' driver runs on Node.js: the machine's own when it has one, Debian's if not.
if [[ $browser -eq 1 ]] && ! command -v node >/dev/null; then
    packages+=(nodejs npm)
fi

# The driver's one npm package, exactly as package-lock.json pins it; no browser is downloaded
# (the tests use Debian's Chromium).
install_browser_driver() {
    local dir=tests/browser
    if [[ ! -f $dir/node_modules/.package-lock.json ||
          $dir/package-lock.json -nt $dir/node_modules/.package-lock.json ]]; then
        (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts)
    fi
}

missing=()
for package in $(printf '%s\n' ${packages[@]+"${packages[@]}"} | sort -u); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
        missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [[ $browser -eq 1 ]]; then
    install_browser_driver
fi
