#!/usr/bin/env python3
"""Gives an NSIS uninstaller a version resource of its own.

makensis copies the installer's version resource into the uninstaller, so
Windows would call the uninstaller "setup". makensis runs this on the
uninstaller it has just made (!uninstfinalize): the version strings named on
the command line are replaced, the resource is written back in its place, and
the installer's integrity checksum over the file is made anew.

    describe_uninstaller.py UNINSTALLER KEY=VALUE...

Fails, changing nothing, when the file is not laid out as expected or the new
strings do not fit in the old resource's place.
"""

import struct
import sys
import zlib

RT_VERSION = 16
# The checksum that the installer checks at start covers the file from this
# offset (past the headers, which signing changes) to its last four bytes,
# which hold it.
CHECKSUM_START = 512


def fail(message):
    sys.exit(f"describe_uninstaller.py: {message}")


def resource_data_entry(image):
    """File offset of the version resource's data entry, and the function
    mapping a relative virtual address to a file offset."""
    (pe_offset,) = struct.unpack_from("<I", image, 0x3C)
    if image[pe_offset:pe_offset + 4] != b"PE\0\0":
        fail("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", image, pe_offset + 6)
    optional = pe_offset + 24
    (magic,) = struct.unpack_from("<H", image, optional)
    directories = optional + (112 if magic == 0x20B else 96)
    (resource_rva,) = struct.unpack_from("<I", image, directories + 2 * 8)
    table = optional + optional_size
    spans = []
    for index in range(sections):
        size, rva, raw_size, raw_offset = struct.unpack_from("<4I", image, table + 40 * index + 8)
        spans.append((rva, max(size, raw_size), raw_offset))

    def file_offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        fail(f"address {rva:#x} is in no section")

    base = file_offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", image, directory)
        for index in range(named + numbered):
            yield struct.unpack_from("<II", image, directory + 16 + 8 * index)

    def first(directory, wanted=None):
        for name, target in entries(directory):
            if wanted is None or name == wanted:
                return target
        fail("no version resource")

    by_name = first(base, RT_VERSION)
    by_language = first(base + (by_name & 0x7FFFFFFF))
    data = first(base + (by_language & 0x7FFFFFFF))
    if data & 0x80000000:
        fail("unexpected resource layout")
    return base + data, file_offset


def align(offset):
    return (offset + 3) & ~3


def parse(blob, offset=0):
    """One node of the version resource: key, type, value bytes, children."""
    length, value_length, kind = struct.unpack_from("<3H", blob, offset)
    end = offset + length
    key_end = offset + 6
    while blob[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = blob[offset + 6:key_end].decode("utf-16-le")
    position = align(key_end + 2)
    value_size = value_length * 2 if kind == 1 else value_length
    value = blob[position:position + value_size]
    position = align(position + value_size)
    children = []
    while position < end:
        child, position = parse(blob, position)
        children.append(child)
        position = align(position)
    return [key, kind, value, children], end


def serialize(node, start):
    key, kind, value, children = node
    body = bytearray(struct.pack("<3H", 0, 0, kind))
    body += (key + "\0").encode("utf-16-le")
    body += b"\0" * (align(start + len(body)) - start - len(body))
    body += value
    for child in children:
        body += b"\0" * (align(start + len(body)) - start - len(body))
        body += serialize(child, start + len(body))
    value_length = len(value) // 2 if kind == 1 else len(value)
    struct.pack_into("<HH", body, 0, len(body), value_length)
    return bytes(body)


def replace_strings(node, replacements):
    key, kind, _, children = node
    if kind == 1 and key in replacements:
        node[2] = (replacements.pop(key) + "\0").encode("utf-16-le")
    for child in children:
        replace_strings(child, replacements)


def main():
    if len(sys.argv) < 3:
        fail("usage: describe_uninstaller.py UNINSTALLER KEY=VALUE...")
    path = sys.argv[1]
    replacements = dict(argument.split("=", 1) for argument in sys.argv[2:])
    with open(path, "rb") as file:
        image = bytearray(file.read())
    (stored,) = struct.unpack_from("<I", image, len(image) - 4)
    if zlib.crc32(image[CHECKSUM_START:-4]) != stored:
        fail("the file's checksum is not where it is expected")

    entry, file_offset = resource_data_entry(image)
    rva, size = struct.unpack_from("<II", image, entry)
    offset = file_offset(rva)
    tree, _ = parse(bytes(image[offset:offset + size]))
    replace_strings(tree, replacements)
    if replacements:
        fail("no version string " + ", ".join(replacements))
    blob = serialize(tree, 0)
    if len(blob) > size:
        fail(f"the new version resource needs {len(blob)} bytes, {size} are free")

    image[offset:offset + size] = blob + b"\0" * (size - len(blob))
    struct.pack_into("<I", image, entry + 4, len(blob))
    struct.pack_into("<I", image, len(image) - 4, zlib.crc32(image[CHECKSUM_START:-4]))
    with open(path, "r+b") as file:
        file.write(image)


main()
