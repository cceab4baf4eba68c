#!/usr/bin/env python3
"""Writes a large scene file for the simulated host: N paths on a grid, every tenth one selected,
with one clipping group holding a clipping path and art that it hides.

Usage: make-scene.py N FILE.json [--spread UNITS]
  N        how many objects (paths; the clipping group and its two members come on top)
  --spread the distance between neighbouring paths in artwork units (default 50)
"""
import argparse
import json
import math


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("count", type=int)
    parser.add_argument("output")
    parser.add_argument("--spread", type=float, default=50.0)
    args = parser.parse_args()

    side = max(1, math.isqrt(args.count))
    art = []
    for i in range(args.count):
        x = (i % side) * args.spread
        y = (i // side) * args.spread
        path = {"kind": "path", "name": "path %d" % i,
                "bounds": {"left": x, "top": y + args.spread * 0.6,
                           "right": x + args.spread * 0.8, "bottom": y}}
        if i % 10 == 0:
            path["targeted"] = True
        art.append(path)
    art.append({"kind": "group", "name": "clipped", "clipped": True, "targeted": True, "children": [
        {"kind": "path", "name": "mask", "clipPath": True,
         "bounds": {"left": -200, "top": 0, "right": -100, "bottom": -100}},
        {"kind": "raster", "name": "hidden",
         "bounds": {"left": -1000, "top": 1000, "right": 1000, "bottom": -1000}}]})
    scene = {"document": {"art": art}, "view": {"window": [800, 600], "center": [0, 0], "zoom": 1}}
    with open(args.output, "w", encoding="utf-8") as out:
        json.dump(scene, out, separators=(",", ":"))


if __name__ == "__main__":
    main()
