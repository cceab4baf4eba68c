#!/usr/bin/env python3
"""Runs every command of a guide and compares what it prints with the output the guide shows.

    check_guide.py [--build DIR] [--update] [GUIDE.md ...]

GUIDE.md defaults to docs/using-simhost.md, DIR to build/native.

A command is a line `$ COMMAND` inside a fenced block marked `console`; the lines after it, up
to the next command or the end of the block, are its output. The commands run one after another
in bash, in a scratch folder that looks like the source tree (each of its top-level entries
linked in, `build/native` linked to DIR, files written there staying for the next command),
with DIR's simhost first on the PATH, the temporary folder one of the scratch folder's own and
`$?` holding the previous command's status, as in a terminal.

What must vary from machine to machine is written the same way in both: the scratch folder as
/home/you/snugview, the build folder as /home/you/snugview/build/native and the temporary folder
as /tmp (a command's /tmp/ is the scratch folder's). Times in seconds, the checks run at a time
(one per core), the process id in a temporary file's name and a module's SHA-256 are set aside
when comparing.

Without --update it prints a unified diff for each output that differs and exits 1. With
--update it writes the outputs that differ into the guide, as this run printed them, and
nothing else: commands, prose and outputs that compare equal keep their bytes. Exit status 2:
a guide without any command, an unclosed block, output before a block's first command, a build
folder without simhost, or (with --update) an output with a line that would read back as a
command or a fence, in which case nothing is written.
"""
import argparse
import difflib
import os
import re
import sys
import tempfile

from run_command import run_as_user

SOURCE_SHOWN = "/home/you/snugview"
BUILD_SHOWN = SOURCE_SHOWN + "/build/native"
TEMP_SHOWN = "/tmp"

# What differs between two runs on one build, each put as one fixed text before comparing.
VARYING = [
    (re.compile(r"\b\d+\.\d+ s\b"), "N.NN s"),
    (re.compile(r"\b\d+ at a time\b"), "N at a time"),
    (re.compile(r"(" + re.escape(TEMP_SHOWN) + r"/[\w.-]*-)\d+(\.[A-Za-z]+)\b"), r"\1PID\2"),
    # A module's fingerprint (SHA-256), which any change to its source moves, line numbers in its
    # debugging information included.
    (re.compile(r"\b[0-9a-f]{64}\b"), "SHA256"),
]

FENCE = re.compile(r"^(`{3,}|~{3,})\s*(\S*)")
PROMPT = "$ "


class GuideError(Exception):
    pass


class Command:
    """One `$ COMMAND` line and the lines of output shown under it (index range in the file)."""

    def __init__(self, line_index, text):
        self.line_index = line_index
        self.text = text
        self.output_start = line_index + 1
        self.output_end = line_index + 1

    def shown_output(self, lines):
        return "".join(lines[self.output_start:self.output_end])


def read_commands(path, lines):
    commands = []
    fence = None
    for index, line in enumerate(lines):
        opening = FENCE.match(line)
        if fence is None:
            if opening:
                fence = (opening.group(1), opening.group(2) == "console")
            continue
        if line.rstrip("\n").strip() == fence[0]:
            fence = None
            continue
        if not fence[1]:
            continue
        if line.startswith(PROMPT):
            commands.append(Command(index, line[len(PROMPT):].rstrip("\n")))
        elif commands and commands[-1].output_end == index:
            commands[-1].output_end = index + 1
        else:
            raise GuideError(f"{path}:{index + 1}: output before any `$ ` command in its block")
    if fence is not None:
        raise GuideError(f"{path}: a block opened with {fence[0]} is never closed")
    if not commands:
        raise GuideError(f"{path}: no `$ ` command in a ```console block")
    return commands


class Scratch:
    """The folder the commands run in, and the way its paths and the build's are shown."""

    def __init__(self, folder, source, build):
        self.folder = folder
        self.temp = os.path.join(folder, "tmp")
        os.mkdir(self.temp)
        for entry in sorted(os.listdir(source)):
            if entry != "build" and not entry.startswith("."):
                os.symlink(os.path.join(source, entry), os.path.join(folder, entry))
        os.makedirs(os.path.join(folder, "build"))
        os.symlink(build, os.path.join(folder, "build", "native"))
        self.environment = dict(os.environ)
        self.environment["PATH"] = (os.path.join(folder, "build", "native", "simhost") +
                                    os.pathsep + os.environ.get("PATH", ""))
        self.environment["TMPDIR"] = self.temp
        # The program finds its module through its own resolved path, and a file of the source
        # read through the scratch folder's links may be named by its own. Longest first, so
        # that a folder inside another is named as itself.
        self.shown = sorted([(self.temp, TEMP_SHOWN), (build, BUILD_SHOWN),
                             (os.path.realpath(build), BUILD_SHOWN), (folder, SOURCE_SHOWN),
                             (os.path.realpath(source), SOURCE_SHOWN)],
                            key=lambda pair: len(pair[0]), reverse=True)
        self.status = 0

    def run(self, command):
        script = f"(exit {self.status}); " + command.replace(TEMP_SHOWN + "/", self.temp + "/")
        self.status, output = run_as_user(["bash", "-c", script], self.environment,
                                          cwd=self.folder)
        for path, shown in self.shown:
            output = output.replace(path, shown)
        if output and not output.endswith("\n"):
            output += "\n"
        return output


def set_aside_what_varies(text):
    for pattern, fixed in VARYING:
        text = pattern.sub(fixed, text)
    return text


def refuse_what_would_not_read_back(path, differing):
    for command, _, printed in differing:
        unreadable = [line for line in printed.splitlines()
                      if line.startswith(PROMPT) or FENCE.match(line)]
        if unreadable:
            # Written into the guide, such a line would be read back as a command or the
            # block's end, and the outputs after it would no longer line up.
            raise GuideError(f"{path}:{command.line_index + 1}: the output has a line that "
                             f"would read as a command or a fence: {unreadable[0]!r}")


def write_outputs(path, lines, differing):
    # From the end, so that the line numbers of the outputs above stay right.
    for command, _, printed in reversed(differing):
        lines[command.output_start:command.output_end] = printed.splitlines(keepends=True)
    with open(path, "w", encoding="utf-8") as guide:
        guide.writelines(lines)


def check_guide(path, scratch, update):
    with open(path, encoding="utf-8") as guide:
        lines = guide.readlines()
    commands = read_commands(path, lines)
    differing = []
    for command in commands:
        shown = command.shown_output(lines)
        printed = scratch.run(command.text)
        if set_aside_what_varies(shown) != set_aside_what_varies(printed):
            differing.append((command, shown, printed))
    if update:
        refuse_what_would_not_read_back(path, differing)
    for command, shown, printed in differing:
        where = f"{path}:{command.line_index + 1}"
        if update:
            print(f"updated: {where}: $ {command.text}")
            continue
        sys.stdout.writelines(difflib.unified_diff(
            shown.splitlines(keepends=True), printed.splitlines(keepends=True),
            fromfile=f"{where} (the guide)", tofile=f"$ {command.text} (printed now)"))
    if update and differing:
        write_outputs(path, lines, differing)
    return len(commands), len(differing)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_source = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="the native build folder (default: build/native)")
    parser.add_argument("--source", default=default_source, help=argparse.SUPPRESS)
    parser.add_argument("--update", action="store_true",
                        help="write the outputs that differ into the guide")
    parser.add_argument("guides", nargs="*", metavar="GUIDE.md",
                        help="the guides (default: docs/using-simhost.md)")
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    build = os.path.abspath(args.build or os.path.join(source, "build", "native"))
    guides = args.guides or [os.path.join(source, "docs", "using-simhost.md")]
    if not os.access(os.path.join(build, "simhost", "simhost"), os.X_OK):
        print(f"check_guide: {build}: no simhost/simhost in it (build the simhost target)")
        return 2

    failed = 0
    for path in guides:
        with tempfile.TemporaryDirectory(prefix="guide-") as folder:
            try:
                count, differing = check_guide(path, Scratch(folder, source, build), args.update)
            except GuideError as problem:
                print(f"check_guide: {problem}")
                return 2
        verb = "updated" if args.update else "differ"
        print(f"{path}: {count} commands run, {differing} {verb}")
        failed += 0 if args.update else differing
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
