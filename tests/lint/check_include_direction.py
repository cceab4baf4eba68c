#!/usr/bin/env python3
"""Checks that every #include in the module and the simulated host points down the layering.

The module: host/ <- plugin/ <- snugview/; a layer includes only itself and the layers below,
and nothing of simhost/. The simulated host: each folder of simhost/ includes only the folders
it is built on (the table below, the same as in simhost/CMakeLists.txt) and the declarations in
host/, never plugin/ or snugview/.

Usage: check_include_direction.py [SOURCE_ROOT]   (default: the folder two above this script)
Exit status 0 when every include points down; 1, with one line per include that does not.
"""
import os
import re
import sys

MODULE_LAYERS = ["host", "plugin", "snugview"]

# Each simulated-host folder and the folders it is built on directly.
SIMHOST_BUILT_ON = {
    "text": [],
    "state": [],
    "engine": ["state", "text"],
    "session": ["engine"],
    "scene": ["engine"],
    "report": ["scene", "engine", "text"],
    "isolation": ["engine"],
    "validator": ["session", "isolation", "text"],
    "tool": ["validator", "report", "scene", "isolation", "session", "text"],
}

TOP_FOLDERS = ("host/", "plugin/", "snugview/", "simhost/", "tests/", "bench/", "fuzz/")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def below(folder):
    """Every simulated-host folder this one may include, itself among them."""
    seen = {folder}
    stack = [folder]
    while stack:
        for lower in SIMHOST_BUILT_ON[stack.pop()]:
            if lower not in seen:
                seen.add(lower)
                stack.append(lower)
    return seen


def unit_of(path):
    """("module", layer) or ("simhost", folder) for a path relative to the root, else None."""
    parts = path.split("/")
    if parts[0] in MODULE_LAYERS:
        return ("module", parts[0])
    if parts[0] == "simhost" and len(parts) > 2:
        return ("simhost", parts[1])
    if parts[0] == "simhost":
        return ("simhost", None)
    return None


def resolve(root, including, target):
    """The included file relative to the root, or None for a file outside the project."""
    if target.startswith(TOP_FOLDERS):
        return target
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    if os.path.exists(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return None


def wrong_direction(source, target):
    """Why source may not include target, or None when it may."""
    src, dst = unit_of(source), unit_of(target)
    if src is None:
        return None
    kind, name = src
    if kind == "module":
        if dst is None or dst[0] != "module":
            return f"{name}/ is part of the module and may include only host/, plugin/, snugview/"
        if MODULE_LAYERS.index(dst[1]) > MODULE_LAYERS.index(name):
            return f"{name}/ may not include {dst[1]}/, a layer above it"
        return None
    if dst is not None and dst[0] == "module":
        if dst[1] == "host":
            return None
        return f"the simulated host may not include the module's {dst[1]}/ (host/ only)"
    if dst is None or dst[1] is None:
        return None
    if name is None:
        return f"simhost/{dst[1]}/ included from outside any simulated-host folder"
    if name not in SIMHOST_BUILT_ON:
        return f"simhost/{name}/ is missing from the table of simulated-host folders"
    if dst[1] not in SIMHOST_BUILT_ON:
        return f"simhost/{dst[1]}/ is missing from the table of simulated-host folders"
    if dst[1] not in below(name):
        return f"simhost/{name}/ is not built on simhost/{dst[1]}/"
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    files = 0
    includes = 0
    problems = []
    for top in MODULE_LAYERS + ["simhost"]:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for file_name in sorted(names):
                if not file_name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(folder, file_name)
                source = os.path.relpath(full, root).replace(os.sep, "/")
                files += 1
                with open(full, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, source, match.group(1))
                        if target is None:
                            continue
                        includes += 1
                        why = wrong_direction(source, target)
                        if why:
                            problems.append(f"{source}:{number}: includes {target}: {why}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"include direction: {len(problems)} include(s) against the layering")
        return 1
    print(f"include direction: {includes} includes in {files} files, all pointing down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
