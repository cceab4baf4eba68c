#!/usr/bin/env python3
"""The phases that scripts/lib/preset-runner.sh runs beside others (start_beside and
finish_beside): the status they end with, their output shown, and their processor time kept out
of the phase that waits for them.
    preset_runner_test.py PRESET_RUNNER_SH
"""
import subprocess
import sys
import tempfile

RUNNER = sys.argv[1]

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
                               + script], capture_output=True, text=True, check=False)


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

for failure in failures:
    print("FAILED", failure)
sys.exit(1 if failures else 0)
