#!/usr/bin/env python3
"""Writes the program's 64-pixel icon, an 8-bit RGBA PNG, as a 32-bit BMP
with its alpha channel (BITMAPV5HEADER, BI_BITFIELDS): Qt reads that without
an image plugin and without libpng, which the program would otherwise load
at every start for this one picture. The bitmap is committed; building does
not run this, and a test holds the two pictures pixel for pixel.
    app/resources/icon_bitmap.py packaging/icons/com.quenlow.Trelvane-64.png \
        app/resources/trelvane-64.bmp"""
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG')
    pos, idat = 8, b''
    while pos < len(data):
        length, = struct.unpack('>I', data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit(f'{path}: only 8-bit RGBA without interlacing is read')
        elif kind == b'IDAT':
            idat += body
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows

def write_bmp(path, width, height, rows):
    pixels = b''
    for line in reversed(rows):  # bottom-up
        for x in range(width):
            r, g, b, a = line[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
    header = struct.pack('<IiiHHIIiiII', 124, width, height, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    header += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += b'sRGB'[::-1] + bytes(36) + struct.pack('<III', 0, 0, 0) + struct.pack('<IIII', 4, 0, 0, 0)
    assert len(header) == 124
    offset = 14 + len(header)
    with open(path, 'wb') as out:
        out.write(b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + header + pixels)

width, height, rows = read_png(sys.argv[1])
write_bmp(sys.argv[2], width, height, rows)
