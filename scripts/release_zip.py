"""Makes the release package: a zip of the Windows module, the read-me for the person installing
it (Windows line ends, the version filled in) and SHA256SUMS over both.

    release_zip.py MODULE README_TEMPLATE VERSION OUTPUT

The same inputs give the same bytes: entries in sorted order, every entry with one fixed time,
fixed permissions and the same maker system, compressed at one fixed level.
"""
import hashlib
import os
import sys
import zipfile

# The earliest time a zip entry can carry; nothing of the build's time goes into the package.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)
UNIX_MAKER = 3
REGULAR_FILE_RW_R_R = 0o100644
README_NAME = "ReadMe.txt"
SUMS_NAME = "SHA256SUMS"


def readme_text(template_path, version):
    """The read-me with the version filled in, with Windows line ends (it is read on Windows)."""
    with open(template_path, encoding="utf-8") as template:
        text = template.read().replace("@VERSION@", version)
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def sums_text(files):
    """sha256sum's format: checksum, two blanks, name; one line per file, by name."""
    lines = [f"{hashlib.sha256(data).hexdigest()}  {name}\n" for name, data in sorted(files.items())]
    return "".join(lines).encode("ascii")


def package_entries(module_path, template_path, version):
    """Every entry of the package as name -> bytes."""
    with open(module_path, "rb") as module:
        files = {os.path.basename(module_path): module.read(),
                 README_NAME: readme_text(template_path, version)}
    files[SUMS_NAME] = sums_text(files)
    return files


def write_zip(output_path, entries):
    """Writes the entries in sorted order, each stamped alike; replaces the file only when done."""
    partial = output_path + ".partial"
    with zipfile.ZipFile(partial, "w") as package:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = UNIX_MAKER
            info.external_attr = REGULAR_FILE_RW_R_R << 16
            package.writestr(info, entries[name], compresslevel=9)
    os.replace(partial, output_path)


def main(argv):
    if len(argv) != 5:
        sys.exit(f"usage: {argv[0]} MODULE README_TEMPLATE VERSION OUTPUT")
    module_path, template_path, version, output_path = argv[1:]
    write_zip(output_path, package_entries(module_path, template_path, version))


if __name__ == "__main__":
    main(sys.argv)
