"""The fields that would make two builds of one commit differ: every time stamp the file carries
is 0 (the file header's, the export, import and resource directories', and there is no debug
directory whose entries would carry one), and the header's checksum is the one computed from the
file's own bytes, so that it follows from the rest of the file instead of from the moment of the
link."""
import sys

from module_file import Report, load

pe = load(sys.argv)
report = Report("reproducible fields")

report.expect("file header time stamp", pe.FILE_HEADER.TimeDateStamp, 0)

exports = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
report.expect("export directory present", exports is not None, True)
if exports is not None:
    report.expect("export directory time stamp", exports.struct.TimeDateStamp, 0)

for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
    report.expect(f"import descriptor {entry.dll.decode()} time stamp", entry.struct.TimeDateStamp, 0)



def resource_directory_stamps(directory, depth=0):
    """The time stamp of this resource directory and of every one below it."""
    stamps = [directory.struct.TimeDateStamp]
    for entry in directory.entries:
        below = getattr(entry, "directory", None)
        if below is not None and depth < 2:
            stamps += resource_directory_stamps(below, depth + 1)
    return stamps


resources = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
report.expect("resource directory present", resources is not None, True)
if resources is not None:
    stamps = resource_directory_stamps(resources)
    report.expect(f"resource directory time stamps ({len(stamps)} directories)",
                  [stamp for stamp in stamps if stamp != 0], [])

report.expect("debug directory entries", len(getattr(pe, "DIRECTORY_ENTRY_DEBUG", [])), 0)

report.expect("header checksum (computed from the file)", pe.OPTIONAL_HEADER.CheckSum,
              pe.generate_checksum())

report.finish()
