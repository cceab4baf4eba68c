#!/usr/bin/env bash
# Makes the release package dist/Snugview-<version>-win64.zip from a clean build of one commit:
# the commit's files are built in a fresh folder (preset "windows", scripts/build-commit.sh), the
# module's packaging checks and the package's own check run there, and the zip is copied to
# dist/ next to a .sha256 file that holds the zip's checksum for publishing. Does its own set-up.
#   release.sh [COMMIT]      (default HEAD; uncommitted changes are not included)
# SNUGVIEW_DIST_DIR chooses the folder the package goes to (default dist).
# Exit status 0 when the package is made, 1 when the set-up, the build or a check fails, 2 when
# COMMIT is no commit.
set -uo pipefail
cd "$(dirname "$0")/.."
dist=${SNUGVIEW_DIST_DIR:-dist}

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}") || exit 2
if [[ -z ${1:-} ]] && ! git diff --quiet HEAD --; then
    echo "release: the working tree has uncommitted changes; the release is made from $commit without them"
fi
bash scripts/setup.sh --windows || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== building $commit in a fresh folder"
if ! bash scripts/build-commit.sh "$commit" "$work/source" windows:release_zip; then
    echo "release: the build failed"
    exit 1
fi
# The checks that read files only (no Wine): the module's form and resources, and the package.
if ! (cd "$work/source" && ctest --preset windows -R '^packaging\.' --output-on-failure); then
    echo "release: a packaging check failed; no package made"
    exit 1
fi

mkdir -p "$dist"
built=$work/source/build/windows/dist
zip=$(cd "$built" && ls Snugview-*-win64.zip)
cp "$built/$zip" "$dist/$zip"
(cd "$dist" && sha256sum "$zip" >"$zip.sha256")
echo "made $dist/$zip from $commit"
python3 -m zipfile -l "$dist/$zip"
cat "$dist/$zip.sha256"
