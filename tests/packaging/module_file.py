"""Reading the built Windows module for the packaging checks, and reporting what was read.

Each check prints every value it reads, then the mismatches; the exit status is 1 when there is
any mismatch, so CTest shows the whole picture of a failing module at once.
"""
import sys

import pefile


def load(argv):
    if len(argv) != 2:
        sys.exit(f"usage: {argv[0]} MODULE")
    return pefile.PE(argv[1])


def resource_entries(pe):
    """Every resource leaf as (type, name, language, data): named types and names as str."""
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return []

    def label(entry):
        return str(entry.name) if entry.name is not None else entry.id

    found = []
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name_entry in type_entry.directory.entries:
            for language_entry in name_entry.directory.entries:
                leaf = language_entry.data.struct
                data = pe.get_data(leaf.OffsetToData, leaf.Size)
                found.append((label(type_entry), label(name_entry), language_entry.id, data))
    return found


def resource_data(pe, resource_type, resource_name):
    """The data of the one resource with this type and name; exits when there is not exactly one."""
    matches = [data for (t, n, _, data) in resource_entries(pe)
               if t == resource_type and n == resource_name]
    if len(matches) != 1:
        sys.exit(f"expected one resource {resource_type}/{resource_name}, found {len(matches)}")
    return matches[0]


class Report:
    """Collects read values against expected ones and prints both."""

    def __init__(self, title):
        self.title = title
        self.mismatches = []
        print(f"== {title}")

    def expect(self, what, actual, expected):
        ok = actual == expected
        print(f"{'  ' if ok else '! '}{what}: {format_value(actual)}"
              + ("" if ok else f"  (expected {format_value(expected)})"))
        if not ok:
            self.mismatches.append(what)

    def finish(self):
        if self.mismatches:
            print(f"{self.title}: {len(self.mismatches)} mismatch(es): "
                  + ", ".join(self.mismatches))
            sys.exit(1)
        print(f"{self.title}: as expected")


def format_value(value):
    if isinstance(value, int) and not isinstance(value, bool):
        return f"{value} (0x{value:X})"
    return repr(value)
