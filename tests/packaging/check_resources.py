"""The module's resources: exactly the plug-in property list, the version block and the manifest,
each in English (United States), each of its fixed size."""
import sys

from module_file import Report, load, resource_entries

ENGLISH_US = 0x0409
RT_VERSION = 16
RT_MANIFEST = 24

EXPECTED = [
    # type, name, language, size
    ("PIPL", "PLUGIN", ENGLISH_US, 100),
    (RT_VERSION, 1, ENGLISH_US, 1008),
    (RT_MANIFEST, 2, ENGLISH_US, 381),
]

pe = load(sys.argv)
report = Report("resources")
found = [(t, n, language, len(data)) for (t, n, language, data) in resource_entries(pe)]
for entry in found:
    print(f"  type {entry[0]!r}, name {entry[1]!r}, language 0x{entry[2]:04X}, {entry[3]} bytes")


def order(entry):
    return str(entry)


report.expect("resources (type, name, language, size)", sorted(found, key=order),
              sorted(EXPECTED, key=order))
report.finish()
