"""The module's form: a GUI-subsystem x86-64 DLL named Snugview_win_2024.aip in its export
directory, exporting PluginMain alone (by name, ordinal 1, code not data), importing only
KERNEL32.dll."""
import sys

import pefile

from module_file import Report, load

pe = load(sys.argv)
report = Report("module form")

header = pe.FILE_HEADER
optional = pe.OPTIONAL_HEADER
report.expect("machine", header.Machine, pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"])
report.expect("optional header magic (PE32+)", optional.Magic, pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS)
report.expect("DLL flag", bool(header.Characteristics & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_DLL"]),
              True)
report.expect("subsystem", optional.Subsystem,
              pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])

exports = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
report.expect("export directory present", exports is not None, True)
if exports is not None:
    report.expect("export directory name", exports.name, b"Snugview_win_2024.aip")
    symbols = [(s.name, s.ordinal, s.forwarder) for s in exports.symbols]
    report.expect("exports (name, ordinal, forwarder)", symbols, [(b"PluginMain", 1, None)])
    for symbol in exports.symbols:
        section = pe.get_section_by_rva(symbol.address)
        executable = section is not None and bool(
            section.Characteristics & pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_MEM_EXECUTE"])
        section_name = section.Name.rstrip(b"\0").decode() if section else None
        report.expect(f"export {symbol.name.decode()} lies in code (section {section_name})",
                      executable, True)

imports = getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])
report.expect("imported modules", [entry.dll for entry in imports], [b"KERNEL32.dll"])
for entry in imports:
    names = sorted(i.name.decode() if i.name else f"#{i.ordinal}" for i in entry.imports)
    print(f"  functions from {entry.dll.decode()} ({len(names)}): {' '.join(names)}")
report.expect("delay-load imports", len(getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])), 0)

report.finish()
