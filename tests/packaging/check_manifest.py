"""The manifest: UTF-8, standalone, manifest version 1.0, asking for asInvoker without UI access,
and declaring nothing else."""
import re
import sys
import xml.etree.ElementTree as ElementTree

from module_file import Report, load, resource_data

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"

# The whole element tree, parent before children, as (tag, attributes).
EXPECTED_TREE = [
    (ASM_V1 + "assembly", {"manifestVersion": "1.0"}),
    (ASM_V3 + "trustInfo", {}),
    (ASM_V3 + "security", {}),
    (ASM_V3 + "requestedPrivileges", {}),
    (ASM_V3 + "requestedExecutionLevel", {"level": "asInvoker", "uiAccess": "false"}),
]

pe = load(sys.argv)
data = resource_data(pe, 24, 2)
report = Report("manifest")
print(data.decode("utf-8", "replace"))
report.expect("size", len(data), 381)
report.expect("starts with a byte-order mark", data.startswith(b"\xef\xbb\xbf"), False)

declaration = re.match(rb'<\?xml([^?]*)\?>', data)
attributes = dict(re.findall(rb'(\w+)="([^"]*)"', declaration.group(1))) if declaration else {}
report.expect("XML declaration",
              {k.decode(): v.decode() for k, v in attributes.items()},
              {"version": "1.0", "encoding": "UTF-8", "standalone": "yes"})

root = ElementTree.fromstring(data)
tree = [(element.tag, dict(element.attrib)) for element in root.iter()]
report.expect("elements and attributes", tree, EXPECTED_TREE)
# Each element holds the next one alone: the tree is a single chain.
report.expect("child counts", [len(list(element)) for element in root.iter()], [1, 1, 1, 1, 0])
report.finish()
