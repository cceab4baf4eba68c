#!/usr/bin/env python3
"""How `simhost run` grows with the scene: CPU time and peak memory per selected object.

    scripts/scene-scale.py [--simhost build/native/simhost/simhost] [--runs 3]

Writes scene files with make-scene.py: 10^5 top-level paths, one group holding 10^5 members,
and 10^6 top-level paths (every path selected, and a clipping group among them), runs
`simhost run` on each (the module of the same build) and prints, from this one run, the ratios
the simulated host is held to:

  - a member of the large group costs at most 2x what a top-level path costs;
  - 10^6 paths cost at most 12x what 10^5 cost;
  - the peak memory of the 10^6-path run, reading included, is at most 600 bytes per object.

Then `simhost diff` on two traces of the 10^5-path scene (one written by `simhost run --trace`,
the other a copy with one host call's output changed half way through), held to under 5 s of CPU
time and under 1 GB of peak memory. And `simhost run` on the 10^5 paths with --trace and with
--html, each beside the run without them (the three taking turns, 5 times each): the trace, or the
report, written as the session goes costs at most as much CPU time again (the least of its runs
against the least of the run's alone) and at most 64 MB more peak memory.

Times are the child's user + system CPU time (the least of --runs runs: what else the machine
does only adds to a run's time, and a 0.2 s run on a busy machine swung from 0.22 to 0.32 s),
peak memory its largest resident set. Exits 1 when a ratio misses its goal.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

# The scenes come from make-scene.py, in a process of its own: the largest resident set a child
# reports counts this process's own pages at the moment it was started, so this process must
# stay small.
MAKE_SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-scene.py")


# A copy of a trace with one call's output changed: the first bounds written after the middle of
# the file, 1100.0 becoming 11100.0.
EDIT_TRACE = """
import sys
with open(sys.argv[1], "rb") as trace:
    text = trace.read()
middle = text.find(b'"op": "ArtGetBounds"', len(text) // 2)
number = text.find(b'"rect": [', middle) + len(b'"rect": [')
with open(sys.argv[2], "wb") as trace:
    trace.write(text[:number] + b"1" + text[number:])
"""


def make_scene(path, count, *options):
    """N paths, 20 units apart and 1000 to a row, all selected unless the options say otherwise."""
    subprocess.run([sys.executable, MAKE_SCENE, str(count), path, "--spread", "20",
                    "--columns", "1000", "--select-every", "1", *options], check=True)


def run(simhost, scene, *options):
    """CPU seconds and peak resident bytes of one `simhost run`."""
    with open(os.devnull, "w") as devnull:
        child = subprocess.Popen([simhost, "run", scene, *options], stdout=devnull,
                                 stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        errors = child.stderr.read().decode(errors="replace")
        child.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"simhost run {scene} ended with {code}: {errors}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def measure_diff(simhost, scene, folder):
    """Wall and CPU seconds and peak resident bytes of `simhost diff` on two traces of the scene
    that differ in one call's output."""
    first = os.path.join(folder, "trace-a.json")
    second = os.path.join(folder, "trace-b.json")
    subprocess.run([simhost, "run", scene, "--trace", first], stdout=subprocess.DEVNULL,
                   check=True)
    # In a process of its own, so that this one stays small (see MAKE_SCENE).
    subprocess.run([sys.executable, "-c", EDIT_TRACE, first, second], check=True)
    started = time.monotonic()
    child = subprocess.Popen([simhost, "diff", first, second], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT)
    output = child.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - started
    child.stdout.close()
    if os.waitstatus_to_exitcode(status) != 1 or "Different behaviour: 1 change" not in output:
        sys.exit(f"simhost diff did not find the one change:\n{output}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


# Runs of each kind when the trace and the report are measured against the run alone.
REPORT_RUNS = 5


def measure_reports(simhost, scene, folder):
    """The least CPU seconds and the largest peak resident bytes of `simhost run` on the scene
    alone, with --trace and with --html, REPORT_RUNS runs of each taking turns. Other work on the
    machine only ever adds CPU time (the build machine is shared), so the least of a few runs is
    the run's own cost, and the ratio of two of them holds still where medians wander. Each run
    writes a file of its own, removed after it: a file written over costs the system as much
    again in letting the old one's pages go (0.1 s for a trace of 75 MB), whoever writes it."""
    kinds = {"alone": None, "trace": "--trace", "html": "--html"}
    results = {kind: [] for kind in kinds}
    # Files written before (the traces of the diff) go to the disk first, not beside these runs.
    os.sync()
    for number in range(REPORT_RUNS):
        for kind, option in kinds.items():
            written = os.path.join(folder, f"reports-{number}.{kind}")
            results[kind].append(run(simhost, scene, *([option, written] if option else [])))
            if option:
                os.remove(written)
    return {kind: (min(r[0] for r in rs), max(r[1] for r in rs)) for kind, rs in results.items()}


def measure(simhost, scene, runs):
    results = [run(simhost, scene) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--simhost", default="build/native/simhost/simhost")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="scene-scale-") as folder:
        scenes = {
            "empty": (os.path.join(folder, "empty.json"), 0),
            "paths 10^5": (os.path.join(folder, "paths-1e5.json"), 100_000),
            "group of 10^5": (os.path.join(folder, "group-1e5.json"), 100_000),
            "paths 10^6": (os.path.join(folder, "paths-1e6.json"), 1_000_000),
        }
        make_scene(scenes["empty"][0], 0)
        make_scene(scenes["paths 10^5"][0], 100_000)
        make_scene(scenes["group of 10^5"][0], 100_000, "--in-group")
        make_scene(scenes["paths 10^6"][0], 1_000_000)

        diff_wall, diff_cpu, diff_peak = measure_diff(args.simhost, scenes["paths 10^5"][0],
                                                      folder)
        reports = measure_reports(args.simhost, scenes["paths 10^5"][0], folder)
        figures = {}
        print(f"{'scene':<16} {'objects':>9} {'file MB':>8} {'CPU s':>8} {'us/object':>10} "
              f"{'peak MB':>8} {'B/object':>9}")
        for name, (path, objects) in scenes.items():
            cpu, peak = measure(args.simhost, path, args.runs)
            figures[name] = (cpu, peak, objects)
            per = objects or 1
            print(f"{name:<16} {objects:>9} {os.path.getsize(path) / 1e6:>8.1f} {cpu:>8.3f} "
                  f"{cpu / per * 1e6:>10.2f} {peak / 1e6:>8.1f} {peak / per:>9.0f}")

    def per_object(name):
        cpu, _, objects = figures[name]
        return cpu / objects

    group_ratio = per_object("group of 10^5") / per_object("paths 10^5")
    growth = figures["paths 10^6"][0] / figures["paths 10^5"][0]
    bytes_per_object = figures["paths 10^6"][1] / 1_000_000
    above_empty = (figures["paths 10^6"][1] - figures["empty"][1]) / 1_000_000
    goals = [
        ("group member / top-level path, per object", group_ratio, 2.0, "x"),
        ("10^6 paths / 10^5 paths", growth, 12.0, "x"),
        ("peak bytes per object, 10^6 paths", bytes_per_object, 600.0, " B"),
        ("diff of two 10^5-path traces, CPU", diff_cpu, 5.0, " s"),
        ("diff of two 10^5-path traces, peak memory", diff_peak / 1e6, 1000.0, " MB"),
    ]
    alone_cpu, alone_peak = reports["alone"]
    for option in ("--trace", "--html"):
        cpu, peak = reports[option[2:]]
        goals += [
            (f"run {option} / run alone, CPU, 10^5 paths", cpu / alone_cpu, 2.0, "x"),
            (f"run {option} peak memory above run alone's", (peak - alone_peak) / 1e6, 64.0,
             " MB"),
        ]
    print()
    for kind, (cpu, peak) in reports.items():
        print(f"run {kind if kind == 'alone' else '--' + kind:<7} on 10^5 paths: CPU {cpu:.3f} s, "
              f"peak {peak / 1e6:.1f} MB")
    print()
    missed = False
    for label, value, limit, unit in goals:
        ok = value <= limit
        missed = missed or not ok
        print(f"{label:<44} {value:8.2f}{unit}  (goal <= {limit:g}{unit}: "
              f"{'met' if ok else 'MISSED'})")
    print(f"{'peak bytes per object above an empty scene':<44} {above_empty:8.2f} B")
    print(f"{'diff of two 10^5-path traces, wall clock':<44} {diff_wall:8.2f} s")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
