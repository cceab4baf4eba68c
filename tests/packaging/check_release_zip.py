"""The release package as a user gets it: unpacked, it holds exactly the module (the very file the
build made), the read-me and SHA256SUMS; every checksum listed is right and every other entry is
listed; the read-me tells the person installing it what the command does, where its menu items
are, what it runs on, how to install and remove it and how to check it; and the package is
reproducible: fixed entry times and permissions, sorted entries, and a second packing of
the same inputs gives the same bytes.

    check_release_zip.py ZIP MODULE PACKER README_TEMPLATE VERSION
"""
import hashlib
import os
import subprocess
import sys
import tempfile
import zipfile

from module_file import Report

if len(sys.argv) != 6:
    sys.exit(f"usage: {sys.argv[0]} ZIP MODULE PACKER README_TEMPLATE VERSION")
zip_path, module_path, packer, template_path, version = sys.argv[1:]
module_name = os.path.basename(module_path)
report = Report(f"release package {os.path.basename(zip_path)}")

with zipfile.ZipFile(zip_path) as package:
    infos = package.infolist()
    names = [info.filename for info in infos]
    report.expect("entries, in stored order", names, sorted([module_name, "ReadMe.txt", "SHA256SUMS"]))
    report.expect("entries whose stored CRC does not match", package.testzip(), None)
    for info in infos:
        report.expect(f"{info.filename}: time", info.date_time, (1980, 1, 1, 0, 0, 0))
        report.expect(f"{info.filename}: permissions", oct(info.external_attr >> 16), oct(0o100644))
        report.expect(f"{info.filename}: maker system (3, Unix)", info.create_system, 3)
        print(f"  {info.filename}: {info.file_size} bytes, {info.compress_size} packed")
    unpacked = {name: package.read(name) for name in names}

with open(module_path, "rb") as module:
    report.expect(f"{module_name} is the built module, byte for byte",
                  unpacked.get(module_name) == module.read(), True)

# SHA256SUMS: one "checksum  name" line for every other entry, each checksum right.
listed = {}
for line in unpacked.get("SHA256SUMS", b"").decode("ascii").splitlines():
    checksum, _, name = line.partition("  ")
    print(f"  SHA256SUMS: {checksum}  {name}")
    report.expect(f"SHA256SUMS: {name} listed on an earlier line too", name in listed, False)
    listed[name] = checksum
report.expect("SHA256SUMS: names listed", sorted(listed), sorted(n for n in names if n != "SHA256SUMS"))
for name, checksum in sorted(listed.items()):
    if name in unpacked:
        report.expect(f"SHA256SUMS: checksum of {name}", checksum,
                      hashlib.sha256(unpacked[name]).hexdigest())

# The read-me: plain text with Windows line ends, the version filled in, and what a user needs.
readme = unpacked.get("ReadMe.txt", b"")
report.expect("ReadMe.txt: every line ends CR LF",
              readme.count(b"\n") > 0 and readme.count(b"\n") == readme.count(b"\r\n"), True)
report.expect("ReadMe.txt: ASCII text", all(byte < 0x80 for byte in readme), True)
text = readme.decode("utf-8", errors="replace").replace("\r\n", "\n")
with open(template_path, encoding="utf-8") as template:
    report.expect("ReadMe.txt: the template with the version filled in",
                  text == template.read().replace("@VERSION@", version), True)
for needed in [f"Snugview {version} ", "View > Snugview",
               "About > About Vellumtide Plugins > Snugview..", "Plug-ins folder",
               "Installing", "Removing", "64-bit Windows", "2024 release", "certutil -hashfile",
               "https://www.vellumtide.com/digital-downloads/snugview"]:
    report.expect(f"ReadMe.txt mentions {needed!r}", needed in text, True)

# Packed again from the same inputs, in another folder and at another time: the same bytes.
with tempfile.TemporaryDirectory() as folder:
    again = os.path.join(folder, "again.zip")
    subprocess.run([sys.executable, packer, module_path, template_path, version, again], check=True)
    with open(zip_path, "rb") as first, open(again, "rb") as second:
        report.expect("packed again: the same bytes", first.read() == second.read(), True)

report.finish()
