#!/usr/bin/env python3
"""The order of scripts/test-all.sh's phases, with cmake and ctest replaced by stand-ins that
record each call and the priority it ran at: the main chain, the Windows stream beside it and
the clang-tidy tests beside both, at the lowest priority; what a failed build leaves out; and
test-windows.sh's own summary when it runs alone.
    test_all_order_test.py SCRIPTS_DIR
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SCRIPTS = Path(sys.argv[1])

# cmake and ctest as test-all.sh calls them: each call appended to $CALLS as one line (what it
# did, its niceness); the call $FAIL (or one with more arguments) fails. ctest leaves a JUnit file of
# one passing test.
FAKE_CMAKE = r"""#!/usr/bin/env bash
if [[ $1 == --build ]]; then call="build $3"; else call="configure $2"; fi
echo "$call nice=$(nice)" >>"$CALLS"
[[ $call != "$FAIL" && $call != "$FAIL "* ]]
"""
FAKE_CTEST = r"""#!/usr/bin/env bash
args=()
while [[ $# -gt 0 ]]; do
    if [[ $1 == --output-junit ]]; then
        echo '<testsuite><testcase name="one" status="run"/></testsuite>' >"$2"
        shift 2
    else
        args+=("$1")
        shift
    fi
done
call="ctest ${args[*]}"
echo "$call nice=$(nice)" >>"$CALLS"
[[ $call != "$FAIL" && $call != "$FAIL "* ]]
"""

MAIN_CHAIN = ["configure native", "build native", "configure native-asan",
              "ctest --preset native", "configure bench", "build bench",
              "ctest --preset commands", "configure native-asan", "build native-asan",
              r"ctest --preset native-asan -E ^lint\.tidy\."]
WINDOWS = ["configure windows", "build windows", "ctest --preset windows"]
TIDY = r"ctest --test-dir build/native-asan/tests/lint -R ^lint\.tidy\. --output-on-failure -j2"

# name, the call that fails, the main chain's calls, whether the clang-tidy tests run, exit
# status, the tally's line
CASES = [
    ("every phase passes", "", MAIN_CHAIN, True, 0, "5 passed, 0 failed, 0 not run, 0 skipped"),
    ("the native build fails: its tests, the bench and the commands do not run",
     "build native", ["configure native", "build native", "configure native-asan",
                      "configure native-asan", "build native-asan", MAIN_CHAIN[-1]],
     True, 1, "3 passed, 0 failed, 0 not run, 0 skipped"),
    ("the clang build's configure fails: none of its tests run", "configure native-asan",
     ["configure native", "build native", "configure native-asan", "ctest --preset native",
      "configure bench", "build bench", "ctest --preset commands", "configure native-asan"],
     False, 1, "3 passed, 0 failed, 0 not run, 0 skipped"),
    ("the clang build fails: clang-tidy's tests still run, its other tests do not",
     "build native-asan", MAIN_CHAIN[:-1], True, 1, "4 passed, 0 failed, 0 not run, 0 skipped"),
    ("a clang-tidy test fails", TIDY, MAIN_CHAIN, True, 1,
     "5 passed, 0 failed, 0 not run, 0 skipped"),
]


def make_tree(root: Path) -> None:
    """A copy of test-all.sh, test-windows.sh and what they read, beside stand-ins for the rest."""
    (root / "scripts" / "lib").mkdir(parents=True)
    (root / "bin").mkdir()
    for name in ("test-all.sh", "test-windows.sh", "tally-junit.py", "lib/preset-runner.sh"):
        shutil.copy(SCRIPTS / name, root / "scripts" / name)
    files = {"scripts/setup.sh": "#!/usr/bin/env bash\n", "bin/cmake": FAKE_CMAKE,
             "bin/ctest": FAKE_CTEST}
    for name, text in files.items():
        path = root / name
        path.write_text(text)
        path.chmod(path.stat().st_mode | stat.S_IXUSR)


def check(name, fail, want_main, want_tidy, want_status, want_tally) -> list:
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        make_tree(root)
        calls = root / "calls"
        env = dict(os.environ, PATH=f"{root / 'bin'}:{os.environ['PATH']}", CALLS=str(calls),
                   FAIL=fail)
        run = subprocess.run(["bash", str(root / "scripts" / "test-all.sh")], env=env,
                             capture_output=True, text=True, check=False)
        lines = calls.read_text().splitlines()
    base = os.nice(0)
    normal = f"nice={base}"
    lowest = f"nice={min(base + 19, 19)}"
    problems = []
    # The three streams interleave: each is checked in its own order.
    main = [line.rsplit(" ", 1)[0] for line in lines
            if not line.startswith((TIDY, "configure windows", "build windows",
                                    "ctest --preset windows"))]
    windows = [line for line in lines if line.rsplit(" ", 1)[0] in WINDOWS]
    tidy = [line for line in lines if line.startswith(TIDY)]
    if main != want_main:
        problems.append(f"the main chain ran {main!r}, not {want_main!r}")
    if windows != [f"{call} {normal}" for call in WINDOWS]:
        problems.append(f"the Windows stream ran {windows!r}")
    if tidy != ([f"{TIDY} {lowest}"] if want_tidy else []):
        problems.append(f"the clang-tidy tests ran as {tidy!r}")
    if tidy and lines.index(tidy[0]) < lines.index(f"configure native-asan {normal}"):
        problems.append("the clang-tidy tests started before the clang build was configured")
    raised = [line for line in lines if not line.startswith(TIDY) and not line.endswith(normal)]
    if raised:
        problems.append(f"ran at another priority than the caller's: {raised!r}")
    if run.returncode != want_status:
        problems.append(f"exit status {run.returncode}, not {want_status}")
    output = run.stdout.splitlines()
    if not output or output[-1] != want_tally:
        problems.append(f"the last line is {output[-1:]!r}, not {want_tally!r}")
    return [f"{name}: {problem}\n{run.stdout}{run.stderr}" for problem in problems]


def check_windows_alone() -> list:
    """test-windows.sh run by itself prints its own table and tally, from its own results."""
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        make_tree(root)
        env = dict(os.environ, PATH=f"{root / 'bin'}:{os.environ['PATH']}",
                   CALLS=str(root / "calls"), FAIL="")
        env.pop("SNUGVIEW_RESULTS_DIR", None)
        run = subprocess.run(["bash", str(root / "scripts" / "test-windows.sh")], env=env,
                             capture_output=True, text=True, check=False)
    lines = run.stdout.splitlines()
    want = ["windows-tests: 1 passed, 0 failed, 0 not run, 0 skipped",
            "1 passed, 0 failed, 0 not run, 0 skipped"]
    if run.returncode != 0 or lines[-2:] != want or "  windows tests" not in run.stdout:
        return [f"test-windows.sh alone: status {run.returncode}\n{run.stdout}{run.stderr}"]
    return []


# The cases at once: each spends most of its time waiting for the streams beside its chain.
with ThreadPoolExecutor(max_workers=len(CASES)) as pool:
    alone = pool.submit(check_windows_alone)
    failures = [failure for found in pool.map(lambda case: check(*case), CASES)
                for failure in found] + alone.result()
for failure in failures:
    print("FAILED", failure)
sys.exit(1 if failures else 0)
