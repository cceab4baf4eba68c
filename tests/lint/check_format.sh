#!/usr/bin/env bash
# Fails when clang-format, with the project's .clang-format, would change any C++ file of the
# source tree; names every such file and shows the change it would make.
#   check_format.sh SOURCE_DIR CLANG_FORMAT
set -uo pipefail
source_dir=$1
clang_format=$2
cd "$source_dir" || exit 2

# The files git knows or would add (so a new file counts before its first commit); without git,
# every C++ file outside build and output folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
                         while read -r file; do [[ -f $file ]] && echo "$file"; done)
else
    mapfile -t files < <(find . \( -path ./build -o -path ./out -o -path ./dist -o -path ./.git \) \
                              -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print |
                         sed 's|^\./||' | sort)
fi
if [[ ${#files[@]} -eq 0 ]]; then
    echo "no C++ files found under $source_dir"
    exit 1
fi

# One clang-format over every file names the files it would change (--dry-run: a warning at each
# place it would change; one process, not one per file); each of them is then shown as the diff
# of what clang-format makes of it.
findings=$("$clang_format" --style=file --dry-run "${files[@]}" 2>&1)
format_status=$?
mapfile -t to_change < <(
    grep -E '^.+:[0-9]+:[0-9]+: (warning|error): code should be clang-formatted' <<<"$findings" |
        sed -E 's/:[0-9]+:[0-9]+: (warning|error): .*$//' | sort -u)
if [[ $format_status -ne 0 && ${#to_change[@]} -eq 0 ]]; then
    echo "$findings"
    echo "clang-format failed (exit status $format_status)"
    exit 1
fi
changed=0
for file in ${to_change[@]+"${to_change[@]}"}; do
    "$clang_format" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" \
        "$file" -
    changed=$((changed + 1))
done
echo "$("$clang_format" --version | head -n 1)"
echo "${#files[@]} C++ files checked, $changed would be changed by clang-format"
[[ $changed -eq 0 ]]
