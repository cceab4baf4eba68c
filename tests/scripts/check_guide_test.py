#!/usr/bin/env python3
"""tests/scripts/check_guide.py on guides written here, run against a stand-in simhost that
prints where it was run from, its temporary folder and a time.

    check_guide_test.py CHECK_GUIDE_SCRIPT
"""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = None

STANDIN_SIMHOST = """#!/bin/sh
echo "program $0"
echo "real $(realpath "$0")"
echo "example $(realpath examples/a.txt)"
echo "temp $TMPDIR/x"
echo "took 0.42 s, 2 at a time, module sha256 $(echo $$ | sha256sum | cut -c1-64)"
echo "written to $TMPDIR/sequence-5-$$.json"
echo "left in the temporary folder" > "$TMPDIR/left.txt"
exit 3
"""

FENCE = "```"

# Runs the stand-in (whose paths, time, cores, process id and fingerprint differ from what is
# shown), reads its status through $?, keeps a file for the next command, reads the source tree
# and the file the stand-in left in its temporary folder, prints a last line without its end,
# and holds a `$` line outside a console block that must not run.
GUIDE = f"""# A guide

Prose stays as it is.

{FENCE}console
$ simhost
program /home/you/snugview/build/native/simhost/simhost
real /home/you/snugview/build/native/simhost/simhost
example /home/you/snugview/examples/a.txt
temp /tmp/x
took 9.99 s, 7 at a time, module sha256 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef
written to /tmp/sequence-5-12345.json
$ echo $?
3
{FENCE}

More prose.

{FENCE}console
$ echo kept > file.txt
$ cat file.txt examples/a.txt
kept
from the source
$ cat /tmp/left.txt
left in the temporary folder
$ printf 'no line end'
no line end
{FENCE}

{FENCE}text
$ false
{FENCE}
"""


class CheckGuide(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.source = os.path.join(folder.name, "source")
        self.build = os.path.join(folder.name, "elsewhere", "build")
        os.makedirs(os.path.join(self.source, "examples"))
        os.makedirs(os.path.join(self.build, "simhost"))
        self.write(os.path.join(self.source, "examples", "a.txt"), "from the source\n")
        program = os.path.join(self.build, "simhost", "simhost")
        self.write(program, STANDIN_SIMHOST)
        os.chmod(program, 0o755)
        self.guide = os.path.join(self.source, "guide.md")
        # The build is named through a link, as a build folder may be.
        self.build_link = os.path.join(folder.name, "build-link")
        os.symlink(self.build, self.build_link)

    @staticmethod
    def write(path, text):
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)

    def read_guide(self):
        with open(self.guide, encoding="utf-8") as guide:
            return guide.read()

    def check(self, guide_text, *options):
        self.write(self.guide, guide_text)
        done = subprocess.run([sys.executable, CHECKER, "--source", self.source, "--build",
                               self.build_link, *options, self.guide],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout

    def test_a_guide_as_printed_passes_whatever_varies(self):
        status, printed = self.check(GUIDE)
        self.assertEqual(printed, f"{self.guide}: 6 commands run, 0 differ\n")
        self.assertEqual(status, 0)

    def test_a_wrong_output_fails_with_its_diff(self):
        status, printed = self.check(GUIDE.replace("kept\nfrom", "lost\nfrom"))
        self.assertEqual(printed, textwrap.dedent(f"""\
            --- {self.guide}:21 (the guide)
            +++ $ cat file.txt examples/a.txt (printed now)
            @@ -1,2 +1,2 @@
            -lost
            +kept
             from the source
            {self.guide}: 6 commands run, 1 differ
            """))
        self.assertEqual(status, 1)

    def test_a_wrong_status_fails(self):
        status, printed = self.check(GUIDE.replace("$ echo $?\n3\n", "$ echo $?\n0\n"))
        self.assertIn("-0\n+3\n", printed)
        self.assertEqual(status, 1)

    def test_update_rewrites_exactly_the_outputs_that_differ(self):
        # The status's output is missing, so the lines after it move; the second output is
        # wrong. Everything else keeps its bytes: the prose, the commands, and the first output,
        # whose time, cores and process id differ from this run's but are set aside.
        stale = GUIDE.replace("$ echo $?\n3\n", "$ echo $?\n")
        stale = stale.replace("kept\nfrom", "lost\nfrom")
        status, printed = self.check(stale, "--update")
        self.assertEqual(self.read_guide(), GUIDE)
        self.assertEqual(printed, f"updated: {self.guide}:13: $ echo $?\n"
                                  f"updated: {self.guide}:20: $ cat file.txt examples/a.txt\n"
                                  f"{self.guide}: 6 commands run, 2 updated\n")
        self.assertEqual(status, 0)

    def test_update_refuses_an_output_that_would_not_read_back(self):
        for what, line in [("a command", "$ rm -rf x"), ("a fence", FENCE)]:
            with self.subTest(what):
                guide = f"{FENCE}console\n$ echo '{line}'\n{FENCE}\n"
                status, printed = self.check(guide, "--update")
                self.assertEqual(printed, f"check_guide: {self.guide}:2: the output has a line "
                                          f"that would read as a command or a fence: {line!r}\n")
                self.assertEqual(status, 2)
                self.assertEqual(self.read_guide(), guide)

    def test_guides_that_cannot_be_read_as_such_are_refused(self):
        cases = [
            ("no command", "# Nothing to run\n\n    $ simhost\n",
             f"check_guide: {self.guide}: no `$ ` command in a ```console block\n"),
            ("an unclosed block", f"{FENCE}console\n$ simhost\n",
             f"check_guide: {self.guide}: a block opened with ``` is never closed\n"),
            ("output before its command", f"\n{FENCE}console\nstray\n$ simhost\n{FENCE}\n",
             f"check_guide: {self.guide}:3: output before any `$ ` command in its block\n"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                status, printed = self.check(text)
                self.assertEqual(printed, message)
                self.assertEqual(status, 2)

    def test_a_build_without_simhost_is_refused(self):
        os.remove(os.path.join(self.build, "simhost", "simhost"))
        status, printed = self.check(GUIDE)
        self.assertEqual(printed, f"check_guide: {self.build_link}: no simhost/simhost in it "
                                  "(build the simhost target)\n")
        self.assertEqual(status, 2)


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()
