"""A reader for the Windows version block: a tree of nodes, each a length, a value length, a
type (1 text, 0 binary), a UTF-16 key, then the value and the children, all 4-byte aligned."""
import struct
from dataclasses import dataclass, field


@dataclass
class Node:
    key: str
    is_text: bool
    value: bytes  # raw; text values keep their UTF-16 code units
    children: list = field(default_factory=list)

    def text(self):
        """The text value as stored, with the one terminating NUL removed (and only that)."""
        text = self.value.decode("utf-16-le")
        return text[:-1] if text.endswith("\0") else text

    def child(self, key):
        matches = [c for c in self.children if c.key == key]
        if len(matches) != 1:
            raise ValueError(f"{self.key}: expected one child {key!r}, found {len(matches)}")
        return matches[0]


def align4(offset):
    return (offset + 3) & ~3


def parse(data, offset=0):
    """Parses the node at offset; returns it with its total length."""
    length, value_length, node_type = struct.unpack_from("<3H", data, offset)
    end = offset + length
    if length < 6 or end > len(data):
        raise ValueError(f"node at {offset} has bad length {length}")
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
        if key_end >= end:
            raise ValueError(f"node at {offset} has an unterminated key")
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = align4(key_end + 2)
    value_size = value_length * 2 if node_type == 1 else value_length
    value = data[value_start:value_start + value_size]
    node = Node(key, node_type == 1, value)
    child_offset = align4(value_start + value_size)
    while child_offset < end:
        child, child_length = parse(data, child_offset)
        node.children.append(child)
        child_offset = align4(child_offset + child_length)
    return node, length


FIXED_FIELDS = ("signature", "structure_version", "file_version_ms", "file_version_ls",
                "product_version_ms", "product_version_ls", "flags_mask", "flags", "os",
                "file_type", "file_subtype", "date_ms", "date_ls")


def fixed_part(root):
    """The fixed part (the root's 52-byte value) as a dict of its thirteen fields."""
    if len(root.value) != 52:
        raise ValueError(f"fixed part is {len(root.value)} bytes, not 52")
    return dict(zip(FIXED_FIELDS, struct.unpack("<13I", root.value)))
