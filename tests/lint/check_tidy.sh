#!/usr/bin/env bash
# Runs clang-tidy, with the project's .clang-tidy, over every source below the given folders that
# the build compiles, as the build compiles it, and fails on any finding.
#   check_tidy.sh SOURCE_DIR BUILD_DIR CLANG_TIDY FOLDER...
# BUILD_DIR holds the build's compile_commands.json; its compiler must be clang, whose options
# clang-tidy understands.
set -uo pipefail
source_dir=$1
build_dir=$2
clang_tidy=$3
shift 3
cd "$source_dir" || exit 2
commands=$build_dir/compile_commands.json
if [[ ! -f $commands || $# -eq 0 ]]; then
    echo "usage: check_tidy.sh SOURCE_DIR BUILD_DIR CLANG_TIDY FOLDER... (and a compile_commands.json in BUILD_DIR)"
    exit 2
fi

# The build's own list of what it compiles, so that sources of another platform's build
# (plugin/windows/ here) are left out rather than checked without their settings. A source that
# the build compiles in a batch (a unit of a unity build, which #includes a few sources of one
# target) is checked through its unit, as the compiler sees it: the large headers are read once a
# batch rather than once a source, and a finding in a source the unit includes is shown as one
# in a header is, by the header filter of .clang-tidy.
compiled=$(grep -o '"file": "[^"]*"' "$commands" | sed -E 's/^"file": "(.*)"$/\1/' | sort -u)
files=()
sources=0
for folder in "$@"; do
    mapfile -t alone < <(grep -F "$PWD/$folder/" <<<"$compiled" | sed "s|^$PWD/||")
    files+=(${alone[@]+"${alone[@]}"})
    sources=$((sources + ${#alone[@]}))
    while read -r unit; do
        included=$(grep -cF "#include \"$PWD/$folder/" "$unit")
        if [[ $included -gt 0 ]]; then
            files+=("$unit")
            sources=$((sources + included))
        fi
    done < <(grep -E '/Unity/unity_[^/]*$' <<<"$compiled")
done
if [[ ${#files[@]} -eq 0 ]]; then
    echo "nothing to check: the build compiles no source below $*"
    exit 2
fi

# A folder may narrow the checks for itself with a .clang-tidy of its own (InheritParentConfig,
# then what differs). clang-tidy looks for it from the file it checks, and a batch's unit lies in
# the build folder: the nearest one to the folder checked is named outright, so that a source is
# checked the same way whether the build compiles it alone or in a batch. What it inherits is
# then found from the unit, in the source tree's own .clang-tidy: a folder's file is read over
# that one, never over another folder's.
nearest_config() {
    local dir=${1%/}
    while [[ $dir != . && ! -f $dir/.clang-tidy ]]; do
        dir=$(dirname "$dir")
    done
    [[ $dir != . ]] && echo "$PWD/$dir/.clang-tidy"
}
config_file=$(nearest_config "$1")
for folder in "$@"; do
    if [[ $(nearest_config "$folder") != "$config_file" ]]; then
        echo "$1 and $folder are checked by different .clang-tidy files: check them one at a time"
        exit 2
    fi
done
config=()
[[ -n $config_file ]] && config=(--config-file="$config_file")

report=$(mktemp)
trap 'rm -f "$report" "$report".*' EXIT
# One at a time by default: the test command runs one of these per folder, and ctest shares the
# cores among them (SNUGVIEW_TIDY_JOBS=N runs N at a time). Each file's findings together.
printf '%s\n' "${files[@]}" |
    xargs -P "${SNUGVIEW_TIDY_JOBS:-1}" -I{} sh -c 'tidy=$0 build=$1 file=$2 out=$3.$$; shift 3
                           "$tidy" --quiet -p "$build" "$@" "$file" >"$out" 2>&1; status=$?
                           cat "$out"; rm -f "$out"; exit $status' \
          "$clang_tidy" "$build_dir" {} "$report" ${config[@]+"${config[@]}"} >"$report.all"
status=$?
mv "$report.all" "$report"
findings=$(grep -cE '(warning|error): ' "$report")
# clang-tidy counts the warnings it hid (other files' headers, the checks left off) on stderr.
grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' \
    "$report"
echo "$("$clang_tidy" --version | grep -i version | head -n 1)"
echo "$sources sources below $* checked, in ${#files[@]} translation units, $findings findings"
[[ $status -eq 0 && $findings -eq 0 ]]
