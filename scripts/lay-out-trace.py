#!/usr/bin/env python3
"""Lays a session trace out one item per line: each top-level field, then each call, message,
object, menu item and fit target on a line of its own. A golden trace kept in the repository is
read in review, where a change of behaviour should show as the few lines it changed rather than
as one changed line of 40 kB.

    lay-out-trace.py TRACE.json OUT.json

Values are kept exactly: field order as written, every number as the same number.
"""
import json
import sys

# Fields whose lists get one item per line; inside "document" and "fit" too.
LISTED = {"calls", "messages", "menus", "objects", "targets", "shown", "pagesOpened",
          "violations", "problems"}


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def lay_out(value, indent, name=None):
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict) and (indent == 0 or name in ("document", "fit", "balance")):
        lines = [f"{inner}{json.dumps(key)}: {lay_out(item, indent + 1, key)}"
                 for key, item in value.items()]
        return "{\n" + ",\n".join(lines) + "\n" + pad + "}" if lines else "{}"
    if isinstance(value, list) and name in LISTED and value:
        return "[\n" + ",\n".join(inner + compact(item) for item in value) + "\n" + pad + "]"
    return compact(value)


def main():
    if len(sys.argv) != 3:
        print("usage: lay-out-trace.py TRACE.json OUT.json", file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as source:
        trace = json.load(source)
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write(lay_out(trace, 0) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
