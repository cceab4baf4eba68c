#!/usr/bin/env python3
"""The bench's goals checked by instructions counted, not by time: each case and its baseline run
under valgrind's callgrind, and the instructions of one host message of each compared.

    scripts/bench-instructions.py [--bench build/bench/bench/snugview_bench] [--goal fit|dispatch]

Timed medians on a shared machine spread too widely to hold a goal of a few per cent (a ratio
of 1.37 with pairs from 0.97 to 2.22); instructions counted differ by a few dozen in well over
a thousand from run to run (the host's own work in a message varies a little). The goals:

  - the fit over 10^4 targeted paths (FitView/10000) costs at most 1.05 times its floor
    (FitViewFloor/10000), the same host calls in a bare loop, in the same menu message;
  - the menu update message through PluginMain (MenuUpdateDispatched) costs at most 1.10 times
    a direct call of the module's handler (MenuUpdateDirect).

Counted is the host's own function that sends the message (SimHost::MenuGo, SimHost::MenuUpdate),
everything beneath it included, per call, from the benchmark function that calls it: set-up
(the document, the start-up) is left out. Prints each case, its baseline, the ratio and the goal;
exits 1 when a goal is missed or a case could not be counted. Takes a few seconds: the bench
program runs under callgrind once for each goal, one pair, for Google Benchmark's shortest time.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# By name: the case's label, the benchmark of the module, of its baseline, the host function
# counted, the goal for module / baseline.
# goal for module / baseline. Each benchmark of a number of paths is named for it twice: once by
# the program, once by Google Benchmark's argument.
GOALS = {
    "fit": ("FitView, 10^4 paths, / its floor", "FitView/10000/10000",
            "FitViewFloor/10000/10000", "simhost::SimHost::MenuGo(", 1.05),
    "dispatch": ("AI Update via PluginMain / direct call", "MenuUpdateDispatched",
                 "MenuUpdateDirect", "simhost::SimHost::MenuUpdate(", 1.10),
}

# callgrind names a function in full once and by its number after: "fn=(12) name", "fn=(12)".
NAMED = re.compile(r"^(c?fn)=\((\d+)\)(?: (.*))?$")


def calls_from(profile, callee):
    """{calling function: [calls, inclusive instructions]} of the calls to callee (a prefix of
    its name) in a callgrind profile written with names compressed."""
    names = {}
    caller = None
    called = None
    edges = {}
    with open(profile) as lines:
        pending = None  # the count of a "calls=" line, whose cost is on the next line
        for line in lines:
            if pending is not None:
                cost = int(line.split()[-1])
                if called is not None and called.startswith(callee):
                    edge = edges.setdefault(caller, [0, 0])
                    edge[0] += pending
                    edge[1] += cost
                pending = None
                continue
            named = NAMED.match(line.rstrip("\n"))
            if named:
                kind, number, name = named.groups()
                if name is not None:
                    names[number] = name
                if kind == "fn":
                    caller = names.get(number)
                else:
                    called = names.get(number)
            elif line.startswith("calls="):
                pending = int(line[len("calls="):].split()[0])
    return edges


def instructions_per_call(bench, module, baseline, callee, folder):
    """Instructions of one call of callee made by each benchmark's own function, from one run of
    the pair (the filter selects the row of the module, whose pair runs both)."""
    profile = os.path.join(folder, "callgrind.out")
    # Symbols bound at start-up, so that the first call of each is not charged for binding it.
    ran = subprocess.run(["valgrind", "--tool=callgrind", "--compress-strings=yes",
                          f"--callgrind-out-file={profile}", bench, "--pairs=1",
                          f"--benchmark_filter=^{re.escape(module)}$",
                          "--benchmark_min_time=0.01"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         env=dict(os.environ, LD_BIND_NOW="1"))
    if ran.returncode != 0:
        sys.exit(f"{bench} under callgrind ended with {ran.returncode}: "
                 f"{ran.stderr.decode(errors='replace')[-2000:]}")
    edges = calls_from(profile, callee)
    counted = []
    for name in (module, baseline):
        function = re.compile(rf"::{re.escape(name.split('/')[0])}\(benchmark::State&\)")
        per_call = [cost / calls for caller, (calls, cost) in edges.items()
                    if caller and function.search(caller) and calls]
        counted.append(per_call[0] if per_call else None)
    return counted


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default="build/bench/bench/snugview_bench")
    parser.add_argument("--goal", action="append", choices=sorted(GOALS),
                        help="check only this goal (again for more); all by default")
    args = parser.parse_args()

    missed = False
    print(f"{'case':<40} {'module':>12} {'baseline':>12} {'ratio':>7}")
    with tempfile.TemporaryDirectory(prefix="bench-instructions-") as folder:
        for name in args.goal or GOALS:
            label, module, baseline, callee, goal = GOALS[name]
            counted = instructions_per_call(args.bench, module, baseline, callee, folder)
            if None in counted:
                print(f"{label:<40} not counted: no call of {callee}...) from "
                      f"{module} or {baseline}")
                missed = True
                continue
            ratio = counted[0] / counted[1]
            ok = ratio <= goal
            missed = missed or not ok
            print(f"{label:<40} {counted[0]:>12.0f} {counted[1]:>12.0f} {ratio:>7.3f}  "
                  f"(goal <= {goal:g}: {'met' if ok else 'MISSED'})")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
