#!/usr/bin/env bash
# Runs clang-tidy, with the project's .clang-tidy, over every source of the module's three layers
# (host/, plugin/, snugview/) as the build compiles them, and fails on any finding.
#   check_tidy.sh SOURCE_DIR BUILD_DIR CLANG_TIDY
# BUILD_DIR holds the build's compile_commands.json; its compiler must be clang, whose options
# clang-tidy understands.
set -uo pipefail
source_dir=$1
build_dir=$2
clang_tidy=$3
cd "$source_dir" || exit 2

shopt -s nullglob
files=(host/*.cpp plugin/*.cpp snugview/*.cpp)
if [[ ${#files[@]} -eq 0 || ! -f $build_dir/compile_commands.json ]]; then
    echo "nothing to check: no module sources under $source_dir or no $build_dir/compile_commands.json"
    exit 2
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
# Two at a time, as the test command runs everything on two cores; each file's findings together.
printf '%s\n' "${files[@]}" |
    xargs -P 2 -I{} sh -c '"$0" --quiet -p "$1" "$2" >"$3.$$" 2>&1; status=$?
                           cat "$3.$$"; rm -f "$3.$$"; exit $status' \
          "$clang_tidy" "$build_dir" {} "$report" >"$report.all"
status=$?
mv "$report.all" "$report"
findings=$(grep -cE '(warning|error): ' "$report")
# clang-tidy counts the warnings it hid (other files' headers, the checks left off) on stderr.
grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' \
    "$report"
echo "$("$clang_tidy" --version | grep -i version | head -n 1)"
echo "${#files[@]} module sources checked, $findings findings"
[[ $status -eq 0 && $findings -eq 0 ]]
