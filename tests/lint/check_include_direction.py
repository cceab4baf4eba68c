#!/usr/bin/env python3
"""Checks that every #include in the module and the simulated host points down the layering.

The module: host/ <- plugin/ <- snugview/; a layer includes only itself and the layers below,
and nothing of simhost/. The simulated host: each folder of simhost/ includes only the folders
it is built on, and what those are built on (the table in simhost/layers.json, from which
simhost/CMakeLists.txt makes the link lines too), and the declarations in host/, never plugin/
or snugview/.

Usage: check_include_direction.py [SOURCE_ROOT]   (default: the folder two above this script)
Exit status 0 when every include points down; 1, with one line per include that does not.
"""
import json
import os
import re
import sys

MODULE_LAYERS = ["host", "plugin", "snugview"]

LAYERS_FILE = "simhost/layers.json"

# Each simulated-host folder and the folders it is built on directly, from LAYERS_FILE.
SIMHOST_BUILT_ON = {}

TOP_FOLDERS = ("host/", "plugin/", "snugview/", "simhost/", "tests/", "bench/", "fuzz/")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def read_layers(root):
    """Fills SIMHOST_BUILT_ON from the layers file; answers what is wrong with the file itself."""
    with open(os.path.join(root, LAYERS_FILE), encoding="utf-8") as text:
        table = json.load(text)
    problems = []
    for entry in table["folders"]:
        folder = entry["folder"]
        for lower in entry["built_on"]:
            if lower not in SIMHOST_BUILT_ON:
                problems.append(f"{LAYERS_FILE}: {folder}/ is built on {lower}/, which is not "
                                "listed before it")
        SIMHOST_BUILT_ON[folder] = list(entry["built_on"])
    for name in sorted(os.listdir(os.path.join(root, "simhost"))):
        if os.path.isdir(os.path.join(root, "simhost", name)) and name not in SIMHOST_BUILT_ON:
            problems.append(f"{LAYERS_FILE}: simhost/{name}/ is missing from it")
    return problems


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
        return f"simhost/{name}/ is missing from {LAYERS_FILE}"
    if dst[1] not in SIMHOST_BUILT_ON:
        return f"simhost/{dst[1]}/ is missing from {LAYERS_FILE}"
    if dst[1] not in below(name):
        return f"simhost/{name}/ is not built on simhost/{dst[1]}/"
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    files = 0
    includes = 0
    problems = read_layers(root)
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
        print(f"include direction: {len(problems)} problem(s) with the layering")
        return 1
    print(f"include direction: {includes} includes in {files} files, all pointing down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
