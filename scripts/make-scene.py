#!/usr/bin/env python3
"""Writes a large scene file for the simulated host: N paths on a grid, every tenth one selected,
with one selected clipping group (a clipping path and art that it hides) in their midst.

Usage: make-scene.py N FILE.json [--spread UNITS] [--columns C] [--select-every K] [--in-group]
  N                how many paths (the clipping group and its two members come on top; none of
                   them when N is 0)
  --spread         the distance between neighbouring paths in artwork units (default 50)
  --columns        the paths in one row of the grid (default: the square root of N)
  --select-every   every K-th path is selected (default 10; 1 selects them all)
  --in-group       all of it inside one selected group, whose members are not selected
                   themselves

The file is written an object at a time, so that even 10^6 paths take little memory here.
"""
import argparse
import json
import math

CLIPPING_GROUP = {
    "kind": "group", "name": "clipped", "clipped": True, "children": [
        {"kind": "path", "name": "mask", "clipPath": True,
         "bounds": {"left": -200, "top": 0, "right": -100, "bottom": -100}},
        {"kind": "raster", "name": "hidden",
         "bounds": {"left": -1000, "top": 1000, "right": 1000, "bottom": -1000}}]}
VIEW = {"window": [800, 600], "center": [0, 0], "zoom": 1}


def objects(args):
    """Every object of the art, in order, as dicts."""
    columns = args.columns or max(1, math.isqrt(args.count))
    for i in range(args.count):
        if i == args.count // 2:
            yield CLIPPING_GROUP if args.in_group else dict(CLIPPING_GROUP, targeted=True)
        x = (i % columns) * args.spread
        y = (i // columns) * args.spread
        path = {"kind": "path", "name": "path %d" % i,
                "bounds": {"left": x, "top": y + args.spread * 0.6,
                           "right": x + args.spread * 0.8, "bottom": y}}
        if not args.in_group and i % args.select_every == 0:
            path["targeted"] = True
        yield path


def write_scene(out, args):
    compact = {"separators": (",", ":")}
    out.write('{"document":{"art":[')
    if args.in_group:
        out.write('{"kind":"group","name":"wide","targeted":true,"children":[')
    for index, art in enumerate(objects(args)):
        out.write((",\n" if index else "\n") + json.dumps(art, **compact))
    out.write("]}" if args.in_group else "")
    out.write('\n]},"view":' + json.dumps(VIEW, **compact) + "}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("count", type=int)
    parser.add_argument("output")
    parser.add_argument("--spread", type=float, default=50.0)
    parser.add_argument("--columns", type=int, default=0)
    parser.add_argument("--select-every", type=int, default=10)
    parser.add_argument("--in-group", action="store_true")
    args = parser.parse_args()
    if args.count < 0 or args.columns < 0 or args.select_every < 1:
        parser.error("N and --columns must not be negative, --select-every must be at least 1")
    with open(args.output, "w", encoding="utf-8") as out:
        write_scene(out, args)


if __name__ == "__main__":
    main()
