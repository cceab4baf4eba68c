"""The version block: its fixed part (25.3.0.0, a DLL for 32-bit Windows, no flags), its one
string table 040904E4 with the nine keys in order, and its translation list."""
import struct
import sys

from module_file import Report, load, resource_data
from version_block import fixed_part, parse

VERSION_25_3_0_0 = ((25 << 16) | 3, 0)

EXPECTED_FIXED = {
    "signature": 0xFEEF04BD,
    "file_version_ms": VERSION_25_3_0_0[0],
    "file_version_ls": VERSION_25_3_0_0[1],
    "product_version_ms": VERSION_25_3_0_0[0],
    "product_version_ls": VERSION_25_3_0_0[1],
    "flags_mask": 0x3F,
    "flags": 0,
    "os": 4,
    "file_type": 2,
    "file_subtype": 0,
    "date_ms": 0,
    "date_ls": 0,
}

# Keys in the order the table must hold them; None marks a value that is ours to choose.
EXPECTED_STRINGS = [
    ("CompanyName", None),
    ("FileDescription", None),
    ("FileVersion", "25.3"),
    ("InternalName", "Snugview"),
    ("LegalCopyright", None),
    ("OriginalFilename", "Snugview.aip"),
    ("ProductName", None),
    ("ProductVersion", "25.3"),
    ("Copyright", None),
]

pe = load(sys.argv)
data = resource_data(pe, 16, 1)
report = Report("version block")
report.expect("size", len(data), 1008)

root, root_length = parse(data)
report.expect("root key", root.key, "VS_VERSION_INFO")
report.expect("root length covers the resource", root_length, len(data))

fixed = fixed_part(root)
for name, expected in EXPECTED_FIXED.items():
    report.expect(f"fixed {name}", fixed[name], expected)
print(f"  file version {fixed['file_version_ms'] >> 16}.{fixed['file_version_ms'] & 0xFFFF}."
      f"{fixed['file_version_ls'] >> 16}.{fixed['file_version_ls'] & 0xFFFF}")

report.expect("blocks", [c.key for c in root.children], ["StringFileInfo", "VarFileInfo"])
tables = root.child("StringFileInfo").children
report.expect("string tables", [t.key for t in tables], ["040904E4"])
strings = tables[0].children if tables else []
report.expect("string keys in order", [s.key for s in strings], [k for k, _ in EXPECTED_STRINGS])
values = {s.key: s.text() for s in strings}
for key, expected in EXPECTED_STRINGS:
    value = values.get(key)
    print(f"  {key} = {value!r}")
    if expected is not None:
        report.expect(f"{key} reads exactly", value, expected)
    else:
        report.expect(f"{key} is set and has no NUL inside", bool(value) and "\0" not in value,
                      True)
report.expect("Copyright equals LegalCopyright", values.get("Copyright"),
              values.get("LegalCopyright"))
report.expect("every string value is text", all(s.is_text for s in strings), True)

translation = root.child("VarFileInfo").child("Translation")
pairs = [struct.unpack_from("<2H", translation.value, i)
         for i in range(0, len(translation.value) - 3, 4)]
report.expect("translations (language, code page)", pairs, [(0x0409, 1252)])
report.finish()
