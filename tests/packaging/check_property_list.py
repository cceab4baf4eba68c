"""The plug-in property list, byte for byte: a header of three big-endian integers and four
properties (vendor code, key, property number, data length, data)."""
import struct
import sys

from module_file import Report, load, resource_data


def big_endian(*values):
    return struct.pack(f">{len(values)}I", *values)


def property_entry(key, data):
    return b"ADBE" + key + big_endian(0, len(data)) + data


EXPECTED_FIELDS = [
    ("header", big_endian(1, 0)),
    ("number of properties", big_endian(4)),
    ("interface version 2", property_entry(b"ivrs", big_endian(2))),
    ("Windows code, no data", property_entry(b"wx86", b"")),
    ("kind SPEA", property_entry(b"kind", b"SPEA")),
    ("name", property_entry(b"pinm", b"Cobaltstepmeter\0")),
]

pe = load(sys.argv)
actual = resource_data(pe, "PIPL", "PLUGIN")
report = Report("plug-in property list")
report.expect("size", len(actual), 100)

offset = 0
for what, expected in EXPECTED_FIELDS:
    field = actual[offset:offset + len(expected)]
    report.expect(f"{what} at offset {offset}", field.hex(" "), expected.hex(" "))
    offset += len(expected)
report.expect("bytes after the last property", actual[offset:].hex(" "), "")

count = struct.unpack_from(">I", actual, 8)[0] if len(actual) >= 12 else None
report.expect("property count read big-endian", count, 4)
name_length = struct.unpack_from(">I", actual, 80)[0] if len(actual) >= 84 else None
report.expect("name data length", name_length, 16)
report.expect("name read as text", actual[84:99].decode("ascii", "replace"), "Cobaltstepmeter")
report.expect("name's last byte", actual[99:100], b"\0")
report.finish()
