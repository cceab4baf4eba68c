#!/usr/bin/env bash
# Makes the release package dist/Snugview-<version>-win64.zip from a clean build of one commit:
# the commit's files are built in a fresh folder (preset "windows"), the module's packaging
# checks and the package's own check run there, and the zip is copied to dist/ next to a
# .sha256 file that holds the zip's checksum for publishing. Does its own set-up.
#   release.sh [COMMIT]      (default HEAD; uncommitted changes are not included)
set -uo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}") || exit 2
if [[ -z ${1:-} ]] && ! git diff --quiet HEAD --; then
    echo "release: the working tree has uncommitted changes; the release is made from $commit without them"
fi
bash scripts/setup.sh --windows || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git archive "$commit" | tar -x -C "$work" || exit 1

echo "== building $commit in a fresh folder"
if ! (cd "$work" && cmake --preset windows >/dev/null &&
      cmake --build --preset windows -j2 --target release_zip >/dev/null); then
    echo "release: the build failed"
    exit 1
fi
# The checks that read files only (no Wine): the module's form and resources, and the package.
if ! (cd "$work" && ctest --preset windows -R '^packaging\.' --output-on-failure); then
    echo "release: a packaging check failed; no package made"
    exit 1
fi

mkdir -p dist
zip=$(cd "$work/build/windows/dist" && ls Snugview-*-win64.zip)
cp "$work/build/windows/dist/$zip" "dist/$zip"
(cd dist && sha256sum "$zip" >"$zip.sha256")
echo "made dist/$zip from $commit"
python3 -m zipfile -l "dist/$zip"
cat "dist/$zip.sha256"
