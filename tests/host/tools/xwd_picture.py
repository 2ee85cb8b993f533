#!/usr/bin/env python3
"""Compare a window's picture (an XWD dump, as `xwd -id WINDOW` writes it) with a 320x200 PNG.

  xwd_picture.py size DUMP.xwd
      prints the dump's width and height
  xwd_picture.py compare DUMP.xwd SHOT.png X Y W H
      the picture is expected in the rectangle X,Y,W,H of the dump. Each of the PNG's 320x200
      pixels is compared with the dump's pixel at the centre of where that pixel is shown; all
      of the dump outside the rectangle must be black, and the screenshot must not be of one
      colour. Exit status 0 when everything matches.

Only the Python standard library is used.
"""

import struct
import sys
import zlib


def read_xwd(path):
    """Returns (width, height, pixels) with pixels a list of rows of 0xRRGGBB."""
    data = open(path, "rb").read()
    if len(data) < 100:
        raise ValueError("not an XWD file")
    # the header is 25 big-endian 32-bit words
    h = struct.unpack(">25I", data[:100])
    (header_size, version, pixmap_format, depth, width, height, _xoffset, byte_order, _unit,
     _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class, red_mask, green_mask,
     blue_mask, _bits_per_rgb, _colormap_entries, ncolors, window_width, window_height) = h[:22]
    if version != 7 or pixmap_format != 2:
        raise ValueError("only version 7 ZPixmap dumps are read")
    if bits_per_pixel not in (24, 32) or depth < 24:
        raise ValueError("only true-colour dumps are read (depth %d, %d bits)" % (depth, bits_per_pixel))
    if (width, height) != (window_width, window_height):
        raise ValueError("the window (%dx%d) is partly off the screen: only %dx%d was dumped"
                         % (window_width, window_height, width, height))
    offset = header_size + 12 * ncolors
    if len(data) < offset + bytes_per_line * height:
        raise ValueError("the dump is truncated")
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return ((value & mask) >> shift) & 0xFF

    rows = []
    fast = step == 4 and order == sys.byteorder and (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF)
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        if fast:
            rows.append([v & 0xFFFFFF for v in memoryview(line).cast("I")])
            continue
        row = []
        for x in range(width):
            v = int.from_bytes(line[x * step: x * step + step], order)
            row.append((channel(v, red_mask) << 16) | (channel(v, green_mask) << 8) | channel(v, blue_mask))
        rows.append(row)
    return width, height, rows


def read_png(path):
    """Returns (width, height, pixels) for the 8-bit RGB and RGBA PNGs that screenshots are."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, bit_depth, colour, _comp, _filter, interlace = struct.unpack(">IIBBBBB", body)
            if bit_depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("only 8-bit RGB or RGBA, not interlaced")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if width is None:
        raise ValueError("no IHDR")
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
            elif kind != 0:
                raise ValueError("bad filter type %d" % kind)
        rows.append([(line[x * bpp] << 16) | (line[x * bpp + 1] << 8) | line[x * bpp + 2] for x in range(width)])
        prev = line
    return width, height, rows


def compare(dump_path, png_path, rx, ry, rw, rh):
    dw, dh, dump = read_xwd(dump_path)
    pw, ph, shot = read_png(png_path)
    if (pw, ph) != (320, 200):
        print("the screenshot is %dx%d, not 320x200" % (pw, ph))
        return 1
    if rx < 0 or ry < 0 or rx + rw > dw or ry + rh > dh:
        print("the rectangle %d,%d %dx%d does not fit the %dx%d window" % (rx, ry, rw, rh, dw, dh))
        return 1
    bad = []
    for y in range(200):
        wy = ry + (2 * y + 1) * rh // 400
        for x in range(320):
            wx = rx + (2 * x + 1) * rw // 640
            if dump[wy][wx] != shot[y][x]:
                bad.append("pixel %d,%d: window %06X at %d,%d, screenshot %06X" % (x, y, dump[wy][wx], wx, wy, shot[y][x]))
    border = 0
    for y in range(dh):
        inside_rows = ry <= y < ry + rh
        for x in range(dw):
            if inside_rows and rx <= x < rx + rw:
                continue
            if dump[y][x] != 0:
                border += 1
    distinct = len({p for row in shot for p in row})
    print("window %dx%d, picture at %d,%d %dx%d: %d of 64000 pixels differ, %d non-black pixels "
          "outside the picture; the screenshot has %d colours" % (dw, dh, rx, ry, rw, rh, len(bad), border, distinct))
    for line in bad[:10]:
        print("  " + line)
    if distinct < 2:
        print("a screenshot of one colour proves nothing")
        return 1
    return 0 if not bad and border == 0 else 1


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "size":
            w, h, _ = read_xwd(argv[2])
            print(w, h)
            return 0
        if len(argv) == 8 and argv[1] == "compare":
            return compare(argv[2], argv[3], *(int(v) for v in argv[4:8]))
    except (OSError, ValueError) as e:
        print("xwd_picture: %s" % e)
        return 2
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
