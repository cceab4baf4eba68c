#!/usr/bin/env python3
"""scripts/tally-junit.py against JUnit files written here in ctest's own form.

    tally_junit_test.py TALLY_SCRIPT
"""
import os
import subprocess
import sys
import tempfile
import unittest

TALLY = None


def case(name, status, inner=""):
    return (f'<testcase name="{name}" classname="{name}" time="0.1" status="{status}">{inner}'
            f"<system-out>output of {name}</system-out></testcase>")


def suite(*cases, declared=None):
    count = len(cases) if declared is None else declared
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="x" tests="{count}" '
            f'failures="0" disabled="0" skipped="0" hostname="" time="1">{"".join(cases)}'
            "</testsuite>\n")


PASSED = case("passes", "run")
FAILED = case("fails", "fail", '<failure message=""/>')
SELF_SKIPPED = case("skips", "notrun", '<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>')
RETURN_SKIPPED = case("skips_by_code", "notrun", '<skipped message="SKIP_RETURN_CODE=77"/>')
DISABLED = case("disabled", "disabled")
NO_PROGRAM = case("no_program", "notrun", '<skipped message="Unable to find executable"/>')
NO_FIXTURE = case("no_fixture", "notrun", '<skipped message="Fixture dependency failed"/>')


class Tally(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def write(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path

    def tally(self, *paths):
        done = subprocess.run([sys.executable, TALLY, *paths], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines(), done.stderr

    def test_passes_and_skips_add_up_to_success(self):
        path = self.write("native.xml", suite(PASSED, PASSED, SELF_SKIPPED, RETURN_SKIPPED,
                                              DISABLED))
        status, lines, _ = self.tally(path)
        self.assertEqual(status, 0)
        self.assertEqual(lines[0], "native: 2 passed, 0 failed, 0 not run, 3 skipped")
        self.assertEqual(lines[-1], "2 passed, 0 failed, 0 not run, 3 skipped")

    def test_a_failure_is_counted_named_and_fails(self):
        path = self.write("asan.xml", suite(PASSED, FAILED))
        status, lines, _ = self.tally(path)
        self.assertEqual(status, 1)
        self.assertIn("  failed: fails (failed)", lines)
        self.assertEqual(lines[-1], "1 passed, 1 failed, 0 not run, 0 skipped")

    def test_a_test_ctest_could_not_run_is_not_a_skip(self):
        path = self.write("windows.xml", suite(PASSED, NO_PROGRAM, NO_FIXTURE))
        status, lines, _ = self.tally(path)
        self.assertEqual(status, 1)
        self.assertIn("  not run: no_program (Unable to find executable)", lines)
        self.assertEqual(lines[-1], "1 passed, 0 failed, 2 not run, 0 skipped")

    def test_files_add_up(self):
        first = self.write("a.xml", suite(PASSED, SELF_SKIPPED))
        second = self.write("b.xml", suite(PASSED, PASSED, FAILED))
        status, lines, _ = self.tally(first, second)
        self.assertEqual(status, 1)
        self.assertEqual(lines[-1], "3 passed, 1 failed, 0 not run, 1 skipped")

    def assertRefused(self, path, words):
        status, lines, errors = self.tally(path)
        self.assertEqual(status, 2)
        self.assertEqual(lines, [])
        self.assertIn(words, errors)

    def test_a_missing_file_is_refused(self):
        self.assertRefused(os.path.join(self.folder.name, "gone.xml"), "gone.xml")

    def test_a_cut_off_file_is_refused(self):
        self.assertRefused(self.write("cut.xml", suite(PASSED)[:-40]), "cannot read")

    def test_a_file_of_another_kind_is_refused(self):
        self.assertRefused(self.write("other.xml", "<report/>"), "not a JUnit file")

    def test_a_run_of_no_test_is_refused(self):
        self.assertRefused(self.write("empty.xml", suite()), "holds no test results")

    def test_a_suite_missing_some_of_its_tests_is_refused(self):
        self.assertRefused(self.write("short.xml", suite(PASSED, declared=3)), "declares 3")


if __name__ == "__main__":
    TALLY = sys.argv.pop(1)
    unittest.main()
