#!/usr/bin/env python3
"""Runs one command as a user would and checks that it worked: exit status 0 (or the one given)
and every pattern found in what it printed (standard output and error together, passed on as it
comes).

    run_command.py [--env NAME=VALUE]... [--expect REGEX]... [--status N] -- COMMAND [ARG...]
"""
import argparse
import os
import re
import subprocess
import sys


def run_as_user(command, environment, cwd=None, echo=None):
    """Runs COMMAND with nothing on its input and returns its exit status and what it printed,
    standard output and error together in the order a terminal would show them (one pipe for
    both); each line is passed on to ECHO as it comes when given."""
    child = subprocess.Popen(command, env=environment, cwd=cwd, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    lines = []
    for raw in child.stdout:
        line = raw.decode(errors="replace")
        lines.append(line)
        if echo is not None:
            echo.write(line)
    return child.wait(), "".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE")
    parser.add_argument("--expect", action="append", default=[], metavar="REGEX")
    parser.add_argument("--status", type=int, default=0, metavar="N")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    environment = dict(os.environ)
    for setting in args.env:
        name, _, value = setting.partition("=")
        environment[name] = value
    status, output = run_as_user(args.command, environment, echo=sys.stdout)

    problems = [f"exit status {status}"] if status != args.status else []
    problems += [f"nothing matches {pattern!r}" for pattern in args.expect
                 if not re.search(pattern, output, re.MULTILINE)]
    for problem in problems:
        print(f"run_command: {' '.join(args.command)}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
