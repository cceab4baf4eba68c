#!/usr/bin/env python3
"""The phases that scripts/lib/preset-runner.sh runs beside others (start_beside and
finish_beside): the status they end with, their output shown, and their processor time kept out
of the phase that waits for them.
    preset_runner_test.py PRESET_RUNNER_SH
"""
import os
import subprocess
import sys
import tempfile

RUNNER = os.path.abspath(sys.argv[1])

# Burns about two seconds of processor time.
BURN = ("python3 -c 'import time\nstart = time.process_time()\n"
        "while time.process_time() - start < 2.5: pass'")

# name, the command run beside, lines that finish_beside prints (among others: bash says so when
# the script is killed), its exit status
CASES = [
    ("a script that passes", "echo made it; exit 0", ["made it"], 0),
    ("a script that fails", "echo half done >&2; exit 3", ["half done"], 1),
    ("a script killed on its way", "echo started; kill -9 $$", ["started"], 1),
]

failures = []


def run_bash(script: str) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as results_dir:
        return subprocess.run(["bash", "-c", f'results_dir={results_dir}\nsource "{RUNNER}"\n'
                               + script], capture_output=True, text=True, check=False,
                              cwd=results_dir)


for name, command, want_lines, want_status in CASES:
    run = run_bash(f"start_beside job bash -c '{command}'\nfinish_beside job\n"
                   "echo status $?")
    lines = run.stdout.splitlines()
    want_last = f"status {want_status}"
    if not lines or lines[-1] != want_last or not all(line in lines for line in want_lines):
        failures.append(f"{name}: printed {lines!r}, not {want_lines!r} and {want_last!r}"
                        f"\n{run.stderr}")

# A phase that waits for a job beside it takes none of the job's processor time: each phase's
# figure is what its own commands used.
run = run_bash(f"start_beside burner {BURN}\nrun_phase waiting finish_beside burner\n"
               'cut -f 1,3,4 "$results_dir/phases.tsv"')
if run.stdout.splitlines() != ["waiting\t0\t0"]:
    failures.append(f"the waiting phase's processor time: printed {run.stdout!r}\n{run.stderr}")

# A shell function run beside: it reads and writes its own results folder, as a script does.
run = run_bash('start_beside job eval \'run_phase inside true; echo "${results_dir#$PWD/}"\'\n'
               'finish_beside job\necho status $?\ncut -f 1,4 job/phases.tsv')
if run.stdout.splitlines() != ["job", "status 0", "inside\t0"]:
    failures.append(f"a function run beside printed {run.stdout!r}\n{run.stderr}")

# The table of phases as the user reads it: the cores each phase kept busy, a phase too short to
# tell, a failed one; then the whole run's wall clock and cores busy, beside phases included.
PHASES = "native build\t191\t357\t0\nset-up\t0\t0\t0\n"
BESIDE = "windows tests\t314\t103\t1\n"
run = run_bash(f"printf '{PHASES}' >a.tsv; printf '{BESIDE}' >b.tsv\n"
               "print_phase_table a.tsv b.tsv\nprint_run_time 400 2 a.tsv b.tsv")
WANT_TABLE = """\
  phase                         wall processor  cores
  native build                  3:11      5:57   1.87
  set-up                        0:00      0:00      -
  windows tests                 5:14      1:43   0.33  (failed)
  all phases                    8:25      7:40
the whole run: 6:40 of wall clock
its processor time, 7:40, kept 1.15 of 2 cores busy
"""
if run.stdout != WANT_TABLE:
    failures.append(f"the table of phases:\n{run.stdout}not\n{WANT_TABLE}{run.stderr}")

for failure in failures:
    print("FAILED", failure)
sys.exit(1 if failures else 0)
