#!/usr/bin/env python3
"""Adds up the test results of ctest's JUnit files (`ctest --output-junit FILE`).

    tally-junit.py FILE.xml...

Prints one line per file (named by the file's name without .xml), every test that did not pass
with why, and last the line over all files: "N passed, N failed, N not run, N skipped".

A test counts as
  - passed: it ran and passed;
  - failed: it ran and failed (a timeout or a crash included), or the file says <error>;
  - not run: ctest could not run it (its program missing, a fixture it needs failed): ctest
    counts it as failed, and so does this;
  - skipped: the test said so itself (SKIP_RETURN_CODE, SKIP_REGULAR_EXPRESSION) or it is
    DISABLED; this fails nothing.

Exit status: 0 when nothing failed or was not run, 1 when something did, 2 when a file is
missing, unreadable, not a JUnit file or holds no test at all (a run that ran nothing is no
pass).
"""
import os
import sys
import xml.etree.ElementTree as ElementTree

# The reasons ctest gives for a test that skipped itself; any other reason for not running a
# test is an error of the run.
SELF_SKIP_PREFIXES = ("SKIP_RETURN_CODE", "SKIP_REGULAR_EXPRESSION")
OUTCOMES = ("passed", "failed", "not run", "skipped")


class BadResults(Exception):
    pass


def outcome_of(case):
    """The outcome of one <testcase> and, when it did not pass, why."""
    status = case.get("status")
    failure = case.find("failure")
    error = case.find("error")
    skipped = case.find("skipped")
    if error is not None:
        return "failed", error.get("message") or "error"
    if status == "fail" or failure is not None:
        return "failed", (failure.get("message") if failure is not None else None) or "failed"
    if status == "disabled":
        return "skipped", "disabled"
    if status == "notrun" or skipped is not None:
        reason = (skipped.get("message") if skipped is not None else None) or "not run"
        if reason.startswith(SELF_SKIP_PREFIXES):
            return "skipped", reason
        return "not run", reason
    if status in (None, "run"):
        return "passed", None
    return "not run", f"unknown status {status!r}"


def read_results(path):
    """Counts by outcome and the (name, outcome, reason) of every test that did not pass."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as problem:
        raise BadResults(f"{path}: cannot read the test results: {problem}") from problem
    if root.tag not in ("testsuite", "testsuites"):
        raise BadResults(f"{path}: not a JUnit file (its root is <{root.tag}>)")
    suites = [root] if root.tag == "testsuite" else root.findall("testsuite")
    counts = dict.fromkeys(OUTCOMES, 0)
    others = []
    for suite in suites:
        cases = suite.findall("testcase")
        declared = suite.get("tests")
        if declared is not None and declared != str(len(cases)):
            raise BadResults(f"{path}: the suite declares {declared} tests but holds {len(cases)}")
        for case in cases:
            outcome, reason = outcome_of(case)
            counts[outcome] += 1
            if outcome != "passed":
                others.append((case.get("name", "?"), outcome, reason))
    if sum(counts.values()) == 0:
        raise BadResults(f"{path}: holds no test results")
    return counts, others


def describe(counts):
    return ", ".join(f"{counts[outcome]} {outcome}" for outcome in OUTCOMES)


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    totals = dict.fromkeys(OUTCOMES, 0)
    for path in paths:
        try:
            counts, others = read_results(path)
        except BadResults as problem:
            print(f"tally-junit: {problem}", file=sys.stderr)
            return 2
        name = os.path.splitext(os.path.basename(path))[0]
        print(f"{name}: {describe(counts)}")
        for test, outcome, reason in others:
            print(f"  {outcome}: {test} ({reason})")
        for outcome in OUTCOMES:
            totals[outcome] += counts[outcome]
    print(describe(totals))
    return 1 if totals["failed"] or totals["not run"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
