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

Times are the child's user + system CPU time (the median of --runs runs), peak memory its
largest resident set. Exits 1 when a ratio misses its goal.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

# The scenes come from make-scene.py, in a process of its own: the largest resident set a child
# reports counts this process's own pages at the moment it was started, so this process must
# stay small.
MAKE_SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-scene.py")


def make_scene(path, count, *options):
    """N paths, 20 units apart and 1000 to a row, all selected unless the options say otherwise."""
    subprocess.run([sys.executable, MAKE_SCENE, str(count), path, "--spread", "20",
                    "--columns", "1000", "--select-every", "1", *options], check=True)


def run(simhost, scene):
    """CPU seconds and peak resident bytes of one `simhost run`."""
    with open(os.devnull, "w") as devnull:
        child = subprocess.Popen([simhost, "run", scene], stdout=devnull, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        errors = child.stderr.read().decode(errors="replace")
        child.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"simhost run {scene} ended with {code}: {errors}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def measure(simhost, scene, runs):
    results = [run(simhost, scene) for _ in range(runs)]
    return statistics.median(r[0] for r in results), max(r[1] for r in results)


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
    ]
    print()
    missed = False
    for label, value, limit, unit in goals:
        ok = value <= limit
        missed = missed or not ok
        print(f"{label:<44} {value:8.2f}{unit}  (goal <= {limit:g}{unit}: "
              f"{'met' if ok else 'MISSED'})")
    print(f"{'peak bytes per object above an empty scene':<44} {above_empty:8.2f} B")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
