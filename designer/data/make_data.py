#!/usr/bin/env python3
"""Draws the pictures of the designer's data tree.

What it writes, relative to this folder:

  images/background/   page backgrounds for each screen size (JPEG), the
                       grey "undefined" background and the "no preview"
                       thumbnail default.ui.bmp
  images/buttons/      the placeholder button and the logo that new projects get
  source/devices/      one icon per row of devices.db
  source/templates/    one icon per row of templates.db, and in each template
                       folder the pictures its pages name (res/) and a
                       preview of every page (<page>.ui.bmp, 1/10 size)
  source/system/       the icons of the designer's common controls
  source/basic/        the button pictures of the basic library
  source/advance/      the icons of the drawn rectangle and the free text, the
                       pictures the library documents name and a preview of
                       every library item

The catalogues, page files, library indexes (index.idx) and library documents
(.xml) are read, not written: after editing a page or a document or adding a
row, run the script again to redraw the previews and icons.

Every picture is built from signed-distance shapes: a shape is a function
that gives, for a point, its distance in pixels from the shape's edge
(negative inside). A pixel is covered by the part of it that lies inside the
shape, which gives smooth edges without supersampling. Only the standard
library is used and nothing is random, so every run writes the same files.

Usage: python3 designer/data/make_data.py
"""

import math
import os
import struct
import sys
import time
import xml.etree.ElementTree as ET

DATA_DIR = os.path.dirname(os.path.abspath(__file__))
BACKGROUND_DIR = os.path.join(DATA_DIR, "images", "background")
BUTTON_DIR = os.path.join(DATA_DIR, "images", "buttons")
DEVICE_DIR = os.path.join(DATA_DIR, "source", "devices")
TEMPLATE_DIR = os.path.join(DATA_DIR, "source", "templates")

sys.path.insert(0, os.path.join(DATA_DIR, "..", "..", "scripts"))

from picturekit import (Canvas, capsule, circle, mix, on_dial, outline, radial_gradient, rgb,
                        rounded_box, union, vertical_gradient)


# Colours as in picturekit: (r, g, b, a) tuples with every channel in 0..1.

def argb(signed):
    """A colour as page files store it: a signed 32-bit ARGB integer."""
    value = signed & 0xFFFFFFFF
    return ((value >> 16 & 255) / 255, (value >> 8 & 255) / 255,
            (value & 255) / 255, (value >> 24 & 255) / 255)


def with_alpha(colour, alpha):
    return colour[:3] + (colour[3] * alpha,)


# Shapes beside picturekit's, with its dial angles.

def everywhere(x, y):
    return -1.0


def convex_polygon(points):
    """A convex polygon, corners given clockwise on screen (y down).

    The distance is the largest of the distances to the edges' lines: exact
    inside and close enough outside for the one-pixel edge blend.
    """
    edges = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        length = math.hypot(x1 - x0, y1 - y0)
        # Outward normal of a clockwise edge on a y-down screen.
        edges.append((x0, y0, (y1 - y0) / length, -(x1 - x0) / length))
    return lambda x, y: max((x - ex) * nx + (y - ey) * ny for ex, ey, nx, ny in edges)


def soft(shape, width):
    """The same shape with an edge blended over `width` pixels instead of one."""
    return lambda x, y: shape(x, y) / width


def subtract(shape, *holes):
    """A shape with other shapes cut out of it."""
    return lambda x, y: max([shape(x, y)] + [-hole(x, y) for hole in holes])


def grown(shape, width):
    """A shape made wider all round, for a dark rim drawn under a fill."""
    return lambda x, y: shape(x, y) - width


def bar(x0, y0, x1, y1, half_width):
    """A line from (x0, y0) to (x1, y1) with square ends."""
    length = math.hypot(x1 - x0, y1 - y0) or 1e-9
    nx, ny = -(y1 - y0) / length * half_width, (x1 - x0) / length * half_width
    return any_way_polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                            (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


def any_way_polygon(points):
    """A convex polygon whose corners may run either way round."""
    area = sum(ax * by - bx * ay for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]))
    return convex_polygon(points if area > 0 else points[::-1])


def arc(cx, cy, radius, start, end, width):
    """A stroke along a circle from dial angle start to end (clockwise, end
    above start), with round ends."""
    x0, y0 = on_dial(cx, cy, radius, start)
    x1, y1 = on_dial(cx, cy, radius, end)

    def distance(x, y):
        angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
        if (angle - start) % 360 <= (end - start) % 360:
            return abs(math.hypot(x - cx, y - cy) - radius) - width / 2
        return min(math.hypot(x - x0, y - y0), math.hypot(x - x1, y - y1)) - width / 2
    return distance


# BMP output: 24-bit, uncompressed, rows stored bottom up in B, G, R order and
# padded to whole 4-byte words, which is what every reader of the format takes.

def write_bmp(path, width, height, rgb_data):
    stride = (width * 3 + 3) & ~3
    padding = bytes(stride - width * 3)
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(rgb_data[y * width * 3:(y + 1) * width * 3])
        row[0::3], row[2::3] = row[2::3], row[0::3]
        rows.append(bytes(row) + padding)
    image = b"".join(rows)
    offset = 14 + 40
    pixels_per_metre = 2835     # 72 dpi
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(image), 0, 0, offset))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image),
                            pixels_per_metre, pixels_per_metre, 0, 0))
        f.write(image)


# JPEG output: baseline, Huffman-coded, Y at full size and Cb, Cr halved both
# ways (4:2:0), with the usual quantisation and Huffman tables, which every
# decoder handles. The pictures coded this way are smooth backgrounds, so
# nothing cleverer is needed; the work is laid out for speed in pure Python.

JPEG_QUALITY = 85

LUMA_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61,
    12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77,
    24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99,
]
CHROMA_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32

# Huffman tables as (code counts per length 1..16, symbols in code order).
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0,
    0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28,
    0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
    0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
    0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
    0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
    0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5,
    0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
    0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0xFA,
])
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], [
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71,
    0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33, 0x52, 0xF0,
    0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18, 0x19, 0x1A, 0x26,
    0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
    0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68,
    0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,
    0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5,
    0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
    0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA,
    0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0xFA,
])


def _zigzag():
    """Natural (row * 8 + column) index of each coefficient in zigzag order."""
    order = []
    for s in range(15):
        rows = range(s + 1) if s % 2 else range(s, -1, -1)
        order += [r * 8 + (s - r) for r in rows if r < 8 and s - r < 8]
    return order


ZIGZAG = _zigzag()


def _scaled_quant(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(max((q * scale + 50) // 100, 1), 255) for q in table]


def _huffman_codes(table):
    """Symbol -> code as a string of '0' and '1' (canonical code assignment)."""
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = format(code, "0%db" % length)
            code += 1
            k += 1
        code <<= 1
    return codes


# The factors the fast DCT below leaves in its outputs: 1 for the first and
# cos(k pi / 16) * sqrt(2) for the others, times 8 over both directions. They
# are folded into the quantisation divisors.
_AAN = [1.0] + [math.cos(k * math.pi / 16) * math.sqrt(2) for k in range(1, 8)]


def _fdct_quantise(block, divisors):
    """2-D DCT of 64 level-shifted samples (Arai, Agui and Nakajima's
    factorisation, rows then columns), returned quantised in zigzag order.
    divisors: (natural index, 1 / divisor) pairs in zigzag order."""
    out = [0.0] * 64
    for pass_ in range(2):
        step, stride = (1, 8) if pass_ == 0 else (8, 1)
        for line in range(8):
            i = line * stride
            d0, d1, d2, d3 = block[i], block[i + step], block[i + 2 * step], block[i + 3 * step]
            d4, d5, d6, d7 = (block[i + 4 * step], block[i + 5 * step],
                              block[i + 6 * step], block[i + 7 * step])
            t0, t7 = d0 + d7, d0 - d7
            t1, t6 = d1 + d6, d1 - d6
            t2, t5 = d2 + d5, d2 - d5
            t3, t4 = d3 + d4, d3 - d4
            # Even half.
            t10, t13 = t0 + t3, t0 - t3
            t11, t12 = t1 + t2, t1 - t2
            out[i] = t10 + t11
            out[i + 4 * step] = t10 - t11
            z1 = (t12 + t13) * 0.7071067811865476
            out[i + 2 * step] = t13 + z1
            out[i + 6 * step] = t13 - z1
            # Odd half.
            t10, t11, t12 = t4 + t5, t5 + t6, t6 + t7
            z5 = (t10 - t12) * 0.38268343236508984
            z2 = 0.5411961001461969 * t10 + z5
            z4 = 1.3065629648763766 * t12 + z5
            z3 = t11 * 0.7071067811865476
            z11, z13 = t7 + z3, t7 - z3
            out[i + 5 * step] = z13 + z2
            out[i + 3 * step] = z13 - z2
            out[i + step] = z11 + z4
            out[i + 7 * step] = z11 - z4
        block, out = out, [0.0] * 64
    return [round(block[n] * r) for n, r in divisors]


class _HuffmanCoder:
    """Codes quantised blocks of one component as strings of bits."""

    def __init__(self, dc_table, ac_table):
        self.dc_codes = _huffman_codes(dc_table)
        self.ac_codes = _huffman_codes(ac_table)
        self.dc_cache, self.ac_cache = {}, {}
        self.previous_dc = 0

    @staticmethod
    def _value_bits(value):
        size = abs(value).bit_length()
        if size == 0:
            return 0, ""
        if value < 0:
            value += (1 << size) - 1
        return size, format(value, "0%db" % size)

    def block(self, zz, parts):
        diff = zz[0] - self.previous_dc
        self.previous_dc = zz[0]
        bits = self.dc_cache.get(diff)
        if bits is None:
            size, value = self._value_bits(diff)
            bits = self.dc_cache[diff] = self.dc_codes[size] + value
        parts.append(bits)
        run = 0
        last = 63
        while last > 0 and zz[last] == 0:
            last -= 1
        ac_cache = self.ac_cache
        for k in range(1, last + 1):
            value = zz[k]
            if value == 0:
                run += 1
                continue
            key = (run, value)
            bits = ac_cache.get(key)
            if bits is None:
                prefix = ""
                r = run
                while r > 15:
                    prefix += self.ac_codes[0xF0]     # sixteen zeros
                    r -= 16
                size, value_bits = self._value_bits(value)
                bits = ac_cache[key] = prefix + self.ac_codes[(r << 4) | size] + value_bits
            parts.append(bits)
            run = 0
        if last < 63:
            parts.append(self.ac_codes[0x00])         # end of block


def write_jpeg(path, width, height, rgb_data, quality=JPEG_QUALITY):
    luma_q = _scaled_quant(LUMA_QUANT, quality)
    chroma_q = _scaled_quant(CHROMA_QUANT, quality)
    luma_div = [(n, 1.0 / (luma_q[n] * _AAN[n // 8] * _AAN[n % 8] * 8)) for n in ZIGZAG]
    chroma_div = [(n, 1.0 / (chroma_q[n] * _AAN[n // 8] * _AAN[n % 8] * 8)) for n in ZIGZAG]
    coders = [_HuffmanCoder(DC_LUMA, AC_LUMA), _HuffmanCoder(DC_CHROMA, AC_CHROMA),
              _HuffmanCoder(DC_CHROMA, AC_CHROMA)]

    # Whole 16 x 16 units: the edge pixels are repeated to fill the last ones.
    padded_w = (width + 15) // 16 * 16
    padded_h = (height + 15) // 16 * 16
    stride = width * 3
    parts = []
    for strip_top in range(0, padded_h, 16):
        ys, cbs, crs = [], [], []
        for y in range(strip_top, strip_top + 16):
            start = min(y, height - 1) * stride
            row = rgb_data[start:start + stride]
            r, g, b = list(row[0::3]), list(row[1::3]), list(row[2::3])
            extra = padded_w - width
            r += r[-1:] * extra
            g += g[-1:] * extra
            b += b[-1:] * extra
            ys.append([0.299 * R + 0.587 * G + 0.114 * B - 128.0 for R, G, B in zip(r, g, b)])
            cbs.append([-0.168736 * R - 0.331264 * G + 0.5 * B for R, G, B in zip(r, g, b)])
            crs.append([0.5 * R - 0.418688 * G - 0.081312 * B for R, G, B in zip(r, g, b)])

        def halved(rows):
            out = []
            for top, bottom in zip(rows[0::2], rows[1::2]):
                pairs = [a + b for a, b in zip(top, bottom)]
                out.append([(a + b) * 0.25 for a, b in zip(pairs[0::2], pairs[1::2])])
            return out
        cbs, crs = halved(cbs), halved(crs)

        for unit_left in range(0, padded_w, 16):
            for by, bx in ((0, 0), (0, 8), (8, 0), (8, 8)):
                x = unit_left + bx
                block = []
                for row in ys[by:by + 8]:
                    block += row[x:x + 8]
                coders[0].block(_fdct_quantise(block, luma_div), parts)
            x = unit_left // 2
            for coder, rows in ((coders[1], cbs), (coders[2], crs)):
                block = []
                for row in rows:
                    block += row[x:x + 8]
                coder.block(_fdct_quantise(block, chroma_div), parts)

    bits = "".join(parts)
    bits += "1" * (-len(bits) % 8)          # the last byte is filled with ones
    scan = int(bits, 2).to_bytes(len(bits) // 8, "big") if bits else b""
    scan = scan.replace(b"\xff", b"\xff\x00")  # a coded 0xFF is followed by 0

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    def huffman_segment(table_class, table_id, table):
        counts, symbols = table
        return bytes([table_class << 4 | table_id]) + bytes(counts) + bytes(symbols)

    out = [b"\xff\xd8",
           segment(0xE0, b"JFIF\x00" + struct.pack(">BBBHHBB", 1, 1, 0, 1, 1, 0, 0)),
           segment(0xDB, bytes([0]) + bytes(luma_q[n] for n in ZIGZAG)
                   + bytes([1]) + bytes(chroma_q[n] for n in ZIGZAG)),
           segment(0xC0, struct.pack(">BHHB", 8, height, width, 3)
                   + bytes([1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1])),
           segment(0xC4, huffman_segment(0, 0, DC_LUMA) + huffman_segment(1, 0, AC_LUMA)
                   + huffman_segment(0, 1, DC_CHROMA) + huffman_segment(1, 1, AC_CHROMA)),
           segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0])),
           scan,
           b"\xff\xd9"]
    with open(path, "wb") as f:
        f.write(b"".join(out))


# Page backgrounds. Each is a diagonal gradient with a few large soft glows,
# rings and bands. They hold no detail, so they are drawn at a quarter of their
# size and enlarged, which is what keeps the script quick; the title and status
# strips of the template backgrounds are exact rows and are laid on after.

class BackgroundLook:
    """Positions are fractions of the page's width and height, sizes
    fractions of its diagonal."""

    def __init__(self, top_left, bottom_right, glows=(), rings=(), bands=()):
        self.top_left, self.bottom_right = rgb(top_left), rgb(bottom_right)
        self.glows = glows      # (x, y, radius, colour, alpha)
        self.rings = rings      # (x, y, radius, width, colour, alpha)
        self.bands = bands      # (x0, y0, x1, y1, width, colour, alpha)


LOOKS = {
    (1280, 720): BackgroundLook(
        "#183861", "#06122a",
        glows=[(0.86, 0.08, 0.42, "#1ba3b5", 0.34), (0.04, 1.0, 0.38, "#2a52b8", 0.28)],
        rings=[(1.02, 1.18, 0.56, 0.010, "#7fe0ea", 0.10), (1.02, 1.18, 0.62, 0.004, "#7fe0ea", 0.08)],
        bands=[(-0.1, 0.75, 1.1, 0.15, 0.05, "#9fd8ff", 0.05)]),
    (1920, 1080): BackgroundLook(
        "#113a56", "#041422",
        glows=[(0.12, 0.04, 0.45, "#1f8fb0", 0.30), (0.96, 0.96, 0.40, "#16b3a0", 0.22)],
        rings=[(-0.04, 1.22, 0.58, 0.010, "#6fe6d2", 0.09), (-0.04, 1.22, 0.64, 0.004, "#6fe6d2", 0.07)],
        bands=[(0.0, 0.2, 1.1, 0.9, 0.06, "#a8f0ff", 0.04)]),
    (1024, 768): BackgroundLook(
        "#1b3065", "#0a1431",
        glows=[(0.55, -0.08, 0.50, "#2a7fd0", 0.30), (1.0, 1.0, 0.32, "#19a7b3", 0.24)],
        rings=[(0.5, 1.55, 0.80, 0.010, "#8fc8ff", 0.09), (0.5, 1.55, 0.86, 0.004, "#8fc8ff", 0.07)],
        bands=[(-0.1, 0.35, 1.1, 0.55, 0.05, "#9fd8ff", 0.04)]),
    (800, 1280): BackgroundLook(
        "#143257", "#051226",
        glows=[(0.92, 0.04, 0.45, "#1ba3b5", 0.32), (0.0, 0.78, 0.40, "#2a52b8", 0.26)],
        rings=[(1.25, 0.52, 0.52, 0.010, "#7fe0ea", 0.09), (1.25, 0.52, 0.58, 0.004, "#7fe0ea", 0.07)],
        bands=[(0.0, 1.0, 1.0, 0.3, 0.06, "#9fd8ff", 0.04)]),
}

UNDEFINED_LOOK = BackgroundLook("#5f6b7d", "#2b323f",
                                glows=[(0.5, 0.0, 0.45, "#9aa6b8", 0.18)])


def draw_background(look, width, height):
    """A background drawn width x height pixels."""
    c = Canvas(width, height)
    diagonal = math.hypot(width, height)

    def gradient(x, y):
        # Along the diagonal from the top left corner to the bottom right one.
        return mix(look.top_left, look.bottom_right, (x / width + y / height) / 2)
    c.fill(gradient)

    for fx, fy, fr, colour, alpha in look.glows:
        cx, cy, radius = fx * width, fy * height, fr * diagonal
        base = rgb(colour)

        def glow(x, y, cx=cx, cy=cy, radius=radius, base=base, alpha=alpha):
            d2 = ((x - cx) ** 2 + (y - cy) ** 2) / (radius * radius)
            return with_alpha(base, alpha * math.exp(-3.0 * d2))
        c.draw(everywhere, glow, (cx - 1.3 * radius, cy - 1.3 * radius,
                                  cx + 1.3 * radius, cy + 1.3 * radius))

    for fx, fy, fr, fw, colour, alpha in look.rings:
        cx, cy, radius = fx * width, fy * height, fr * diagonal
        band = max(fw * diagonal, 1.0)
        c.draw(soft(outline(circle(cx, cy, radius), band), band * 0.8), rgb(colour, alpha))

    for fx0, fy0, fx1, fy1, fw, colour, alpha in look.bands:
        band = fw * diagonal
        c.draw(soft(capsule(fx0 * width, fy0 * height, fx1 * width, fy1 * height, band / 2), band),
               rgb(colour, alpha))
    return c


def enlarged_rgb(canvas, width, height):
    """An opaque canvas enlarged to width x height by bilinear interpolation,
    as RGB bytes."""
    cw, ch = canvas.width, canvas.height

    def taps(size, source_size):
        out = []
        for i in range(size):
            u = min(max((i + 0.5) * source_size / size - 0.5, 0.0), source_size - 1)
            j = min(int(u), source_size - 2)
            out.append((j, u - j))
        return out

    columns = taps(width, cw)
    rows = []
    for y in range(ch):
        px = canvas.pixels[y * cw * 4:(y + 1) * cw * 4]
        row = [0.0] * (width * 3)
        for channel in range(3):
            # Kept as value * 255 + 0.5, so that int() rounds at the end.
            v = [p * 255 + 0.5 for p in px[channel::4]]
            row[channel::3] = [v[j] + (v[j + 1] - v[j]) * t for j, t in columns]
        rows.append(row)
    out = bytearray()
    for j, t in taps(height, ch):
        upper, lower = rows[j], rows[j + 1]
        out += bytes(map(int, [a + (b - a) * t for a, b in zip(upper, lower)]))
    return out


def blend_rows(data, width, top, bottom, colour):
    """Lays a colour over whole rows [top, bottom) of RGB bytes."""
    r, g, b, a = colour
    tables = [bytes(int(v * (1 - a) + c * 255 * a + 0.5) for v in range(256)) for c in (r, g, b)]
    for y in range(top, bottom):
        start = y * width * 3
        for channel in range(3):
            sl = slice(start + channel, start + width * 3, 3)
            data[sl] = data[sl].translate(tables[channel])


# The title strip at the top of a template page and the status strip at its
# bottom, in page pixels: (header height, accent line, footer top).
HEADER_TINT = rgb("#ffffff", 0.06)
ACCENT = rgb("#4fb3ff", 0.6)
FOOTER_TINT = rgb("#000000", 0.25)
FOOTER_LINE = rgb("#ffffff", 0.1)


def strip_rows(page_h, strips):
    header, line, footer = strips
    return [(0, header, HEADER_TINT), (header - line, header, ACCENT),
            (footer, page_h, FOOTER_TINT), (footer, footer + 1, FOOTER_LINE)]


def background_jpeg(path, look, page_w, page_h, strips=None):
    small = draw_background(look, page_w // 4, page_h // 4)
    data = enlarged_rgb(small, page_w, page_h)
    if strips:
        for top, bottom, colour in strip_rows(page_h, strips):
            blend_rows(data, page_w, top, bottom, colour)
    write_jpeg(path, page_w, page_h, data)


def background_canvas(look, page_w, page_h, width, height, strips=None):
    """The same background drawn small, for previews."""
    c = draw_background(look, width, height)
    if strips:
        scale = height / page_h
        for top, bottom, colour in strip_rows(page_h, strips):
            c.fill_rect(0, top * scale, width, bottom * scale, colour)
    return c


# Buttons and icons. Each takes its size, so that page previews can draw the
# same picture small.

def push_button(w, h, light, dark, rim):
    """A rounded key, lighter at the top, with a soft gloss on its upper half."""
    c = Canvas(max(int(round(w)), 1), max(int(round(h)), 1))
    w, h = c.width, c.height
    k = h / 80
    radius = 18 * k
    body = rounded_box(k, k, w - k, h - k, radius)
    c.draw(body, vertical_gradient(k, h - k, rgb(light), rgb(dark)))
    c.draw(rounded_box(5 * k, 4 * k, w - 5 * k, h / 2, radius - 3 * k),
           vertical_gradient(4 * k, h / 2, rgb("#ffffff", 0.25), rgb("#ffffff", 0.03)))
    c.draw(outline(body, max(2 * k, 0.6)), rgb(rim))
    return c


BUTTON_COLOURS = {
    "btn_blue.png": ("#56a8f7", "#1f5fbf", "#143f80"),
    "btn_green.png": ("#5bd685", "#1f8f4a", "#125c31"),
    "btn_orange.png": ("#ffb05c", "#dd6218", "#913e0c"),
    "btn_grey.png": ("#a3acb9", "#505a69", "#323a46"),
}
UNDEFINED_BUTTON = ("#e6e9ee", "#a7aeb9", "#737b87")


def lamp(size, lit=True):
    """A lit lamp: a glowing disc with a bulb. Pages show it dimmed when it is
    off; lit=False draws a grey one without rays, for a separate off picture."""
    c = Canvas(max(int(round(size)), 1), max(int(round(size)), 1))
    k = c.width / 120
    centre, edge, rim, ink = (("#fff7cc", "#ffab1f", "#b86a05", "#7a4100") if lit
                              else ("#eef0f3", "#8f96a1", "#5d6470", "#3c424c"))
    disc = circle(60 * k, 60 * k, 57 * k)
    c.draw(disc, radial_gradient(60 * k, 48 * k, 60 * k, rgb(centre), rgb(edge)))
    c.draw(outline(disc, max(3 * k, 0.6)), rgb(rim))
    ink = rgb(ink, 0.9)
    c.draw(union(circle(60 * k, 52 * k, 18 * k), rounded_box(52 * k, 58 * k, 68 * k, 75 * k, 3 * k)), ink)
    c.draw(circle(54 * k, 47 * k, 5 * k), rgb(centre, 0.5))
    c.draw(rounded_box(52 * k, 78 * k, 68 * k, 82 * k, 2 * k), ink)
    c.draw(rounded_box(54 * k, 85 * k, 66 * k, 89 * k, 2 * k), ink)
    for angle in (-100, -55, 0, 55, 100) if lit else ():
        x0, y0 = on_dial(60 * k, 52 * k, 25 * k, angle)
        x1, y1 = on_dial(60 * k, 52 * k, 33 * k, angle)
        c.draw(capsule(x0, y0, x1, y1, 2 * k), ink)
    return c


def logo(size=96):
    """The emblem new projects start with: a V on a teal disc."""
    c = Canvas(size, size)
    k = size / 96
    disc = circle(48 * k, 48 * k, 45 * k)
    c.draw(disc, vertical_gradient(3 * k, 93 * k, rgb("#35c9d8"), rgb("#1a56a8")))
    c.draw(circle(48 * k, 48 * k, 38 * k), radial_gradient(40 * k, 30 * k, 50 * k,
                                                          rgb("#ffffff", 0.18), rgb("#ffffff", 0.0)))
    c.draw(outline(disc, 2.5 * k), rgb("#0f3a73"))
    c.draw(outline(circle(48 * k, 48 * k, 37 * k), 1.2 * k), rgb("#ffffff", 0.35))
    white = rgb("#ffffff")
    c.draw(union(capsule(31 * k, 31 * k, 48 * k, 66 * k, 6 * k),
                 capsule(65 * k, 31 * k, 48 * k, 66 * k, 6 * k)), white)
    return c


def no_preview_thumbnail(width=128, height=72):
    """Shown for a page that has no preview yet: a blank sheet on grey."""
    c = Canvas(width, height)
    c.fill(lambda x, y: mix(rgb("#959ba4"), rgb("#6b717a"), y / height))
    left, top, right, bottom, fold = 50, 11, 78, 61, 9
    sheet = convex_polygon([(left, top), (right - fold, top), (right, top + fold),
                            (right, bottom), (left, bottom)])
    c.draw(soft(sheet, 3), rgb("#000000", 0.18), (left - 4, top - 2, right + 5, bottom + 5))
    c.draw(sheet, rgb("#f4f6f8"))
    c.draw(convex_polygon([(right - fold, top), (right, top + fold), (right - fold, top + fold)]),
           rgb("#c3c8cf"))
    c.draw(outline(sheet, 1), rgb("#5b6069", 0.8))
    for i, length in enumerate((16, 12, 16, 9)):
        y = top + 20 + i * 7
        c.draw(capsule(left + 6, y, left + 6 + length, y, 1.2), rgb("#9aa0a8"))
    return c


# Device icons: the outline of the device with its screen in the aspect ratio
# of its resolution, so that the list shows at a glance what each one is.

ICON_W, ICON_H = 96, 72
BODY = rgb("#2a303a")
BODY_RIM = rgb("#a4aebb")


def device_screen(c, left, top, right, bottom):
    c.draw(rounded_box(left, top, right, bottom, 1),
           vertical_gradient(top, bottom, rgb("#2d7fc4"), rgb("#0c2a50")))
    w, h = right - left, bottom - top
    # A title bar and a few tiles, as a page would have.
    c.fill_rect(left, top, right, top + max(h * 0.16, 2), rgb("#ffffff", 0.14))
    columns, rows = (2, 3) if h > w else (3, 2)
    gap = min(w, h) * 0.09
    tile_w = (w - gap * (columns + 1)) / columns
    tile_h = (h * 0.84 - gap * (rows + 1)) / rows
    for row in range(rows):
        for column in range(columns):
            x0 = left + gap + column * (tile_w + gap)
            y0 = top + h * 0.16 + gap + row * (tile_h + gap)
            c.draw(rounded_box(x0, y0, x0 + tile_w, y0 + tile_h, 1), rgb("#9fd8ff", 0.35))


def device_icon(screen_w, screen_h, kind):
    c = Canvas(ICON_W, ICON_H)
    aspect = screen_w / screen_h
    # Bezels (sides, top, bottom) and the room kept below the body for a stand.
    bezel = {"phone": (3, 7, 7), "wall": (7, 7, 7), "panel": (5, 5, 5), "tablet": (5, 5, 5)}[kind]
    stand = 10 if kind == "panel" else 0
    room_w, room_h = ICON_W - 8, ICON_H - 8 - stand
    screen_h_px = min((room_w - 2 * bezel[0]) / aspect, room_h - bezel[1] - bezel[2])
    screen_w_px = screen_h_px * aspect
    body_w = screen_w_px + 2 * bezel[0]
    body_h = screen_h_px + bezel[1] + bezel[2]
    left = (ICON_W - body_w) / 2
    top = (ICON_H - stand - body_h) / 2
    right, bottom = left + body_w, top + body_h

    if kind == "panel":
        foot = convex_polygon([(ICON_W / 2 - 7, bottom - 2), (ICON_W / 2 + 7, bottom - 2),
                               (ICON_W / 2 + 13, bottom + stand - 1), (ICON_W / 2 - 13, bottom + stand - 1)])
        c.draw(foot, vertical_gradient(bottom, bottom + stand, rgb("#4a5260"), rgb("#2a303a")))
        c.draw(outline(foot, 1), BODY_RIM)
    if kind == "wall":
        # The wall plate behind the panel.
        plate = rounded_box(left - 3, top - 3, right + 3, bottom + 3, 5)
        c.draw(plate, rgb("#d7dce3", 0.9))
        c.draw(outline(plate, 1), rgb("#8a93a0"))
    radius = 7 if kind == "phone" else 4
    body = rounded_box(left, top, right, bottom, radius)
    c.draw(body, vertical_gradient(top, bottom, rgb("#3a414d"), BODY))
    c.draw(outline(body, 1.2), BODY_RIM)
    device_screen(c, left + bezel[0], top + bezel[1], right - bezel[0], bottom - bezel[2])

    if kind == "phone":
        cx = (left + right) / 2
        c.draw(capsule(cx - 4, top + 3.5, cx + 4, top + 3.5, 0.9), rgb("#7c8594"))
        c.draw(circle(cx, bottom - 3.5, 1.8), rgb("#7c8594"))
    elif kind == "tablet":
        cy = (top + bottom) / 2
        c.draw(circle(left + 2.5, cy, 1.1), rgb("#7c8594"))
    elif kind == "wall":
        cx = (left + right) / 2
        c.draw(circle(cx, bottom - 3.5, 1.2), rgb("#3fe08a"))
    return c


def device_kind(icon_name):
    """The drawing of a device, chosen by the start of its icon's name."""
    for prefix, kind in (("phone", "phone"), ("wall", "wall"), ("tablet", "tablet")):
        if icon_name.startswith(prefix):
            return kind
    return "panel"


# Templates. Each template folder is a whole project for one screen size; its
# pages name the pictures below, which are drawn into its res folder.

class TemplateLook:
    def __init__(self, page_w, page_h, strips, button, lamp_size):
        self.page_w, self.page_h = page_w, page_h
        self.strips = strips            # (header height, accent line, footer top)
        self.button = button            # (width, height) of the push buttons
        self.lamp_size = lamp_size

    def picture(self, name, w=None, h=None):
        """A res picture drawn at w x h (its own size by default)."""
        if name in BUTTON_COLOURS:
            bw, bh = self.button
            return push_button(w or bw, h or bh, *BUTTON_COLOURS[name])
        if name == "lamp.png":
            return lamp(w or self.lamp_size)
        return None


TEMPLATE_LOOKS = {
    "meeting_1280x720": TemplateLook(1280, 720, (96, 2, 648), (220, 80), 120),
    "hall_1920x1080": TemplateLook(1920, 1080, (144, 3, 972), (330, 120), 180),
    "classroom_1024x768": TemplateLook(1024, 768, (80, 2, 704), (200, 76), 110),
    "home_800x1280": TemplateLook(800, 1280, (120, 2, 1180), (320, 100), 140),
}
TEMPLATE_BACKGROUND = "background.jpg"
TEMPLATE_PICTURES = list(BUTTON_COLOURS) + ["lamp.png"]
PREVIEW_SCALE = 0.1


def text_width(text, size):
    """About how wide a caption is: CJK characters are square, Latin ones
    about half as wide."""
    em = sum(1.0 if ord(ch) >= 0x2E80 else 0.3 if ch == " " else 0.55 for ch in text)
    return em * size


def text_bar(c, text, size, colour, left, top, s):
    """A caption stands in as a bar: previews are too small for letters."""
    w, h = text_width(text, size) * s, max(size * 0.55 * s, 0.8)
    y = top + size * 0.25 * s
    c.draw(rounded_box(left, y, left + w, y + h, h / 2), with_alpha(colour, 0.85),
           (left - 1, y - 1, left + w + 1, y + h + 1))


def caption_bar(c, caption, x, y, w, h, s):
    text = caption.get("Text", "")
    if not text:
        return
    size = int(caption.get("Size", "20"))
    colour = argb(int(caption.get("Color", "-1")))
    tw, th = text_width(text, size) * s, size * s
    pos = caption.get("Pos", "0")
    if pos == "1":          # below
        tx, ty = x + (w - tw) / 2, y + h
    elif pos == "4":        # above
        tx, ty = x + (w - tw) / 2, y - th
    elif pos == "2":        # right
        tx, ty = x + w, y + (h - th) / 2
    elif pos == "3":        # left
        tx, ty = x - tw, y + (h - th) / 2
    else:                   # centre
        tx, ty = x + (w - tw) / 2, y + (h - th) / 2
    text_bar(c, text, size, colour, tx, ty, s)


def page_preview(page_path, look, width, height):
    """The page drawn width x height: its background, its pictures at their
    places and bars for its texts."""
    root = ET.parse(page_path).getroot()
    setting = root[0]
    page_w, page_h = int(setting.get("Width")), int(setting.get("Height"))
    s = width / page_w
    if setting.get("src") == TEMPLATE_BACKGROUND:
        c = background_canvas(LOOKS[(page_w, page_h)], page_w, page_h, width, height, look.strips)
    else:
        c = Canvas(width, height)
        c.fill(lambda x, y: rgb("#000000"))
    for element in root[1:]:
        x, y = int(element.get("X", "0")) * s, int(element.get("Y", "0")) * s
        if element.tag == "Label":
            text_bar(c, element.get("Text", ""), int(element.get("Size", "20")),
                     argb(int(element.get("Color", "-1"))), x, y, s)
        elif element.tag == "Button":
            w, h = int(element.get("Width")) * s, int(element.get("Height")) * s
            picture = look.picture(element.get("src"), w, h)
            if picture is None:
                picture = push_button(w, h, *UNDEFINED_BUTTON)
            c.blit(picture, int(round(x)), int(round(y)), int(element.get("Alpha", "100")) / 100)
            for caption in element.findall("Label"):
                caption_bar(c, caption, x, y, w, h, s)
        elif element.tag == "richRect":
            w, h = int(element.get("Width")) * s, int(element.get("Height")) * s
            c.draw(rounded_box(x, y, x + w, y + h, int(element.get("Round", "0")) * s),
                   argb(int(element.get("Color", "-1"))), (x - 1, y - 1, x + w + 1, y + h + 1))
            caption = {"Text": element.get("Text", ""), "Size": element.get("Size", "20"),
                       "Color": element.get("txtColor", "-1"), "Pos": "0"}
            caption_bar(c, caption, x, y, w, h, s)
    return c


def page_pictures(page_path):
    """The res pictures a page names."""
    root = ET.parse(page_path).getroot()
    names = {root[0].get("src")}
    names.update(e.get("src") for e in root.iter() if e.tag in ("Button", "BG"))
    return {name for name in names if name}


TEMPLATE_ICON_W, TEMPLATE_ICON_H = 120, 68


def template_icon(folder, look):
    """The template's start page, fitted into the catalogue's icon."""
    s = min(TEMPLATE_ICON_W / look.page_w, TEMPLATE_ICON_H / look.page_h)
    w, h = int(round(look.page_w * s)), int(round(look.page_h * s))
    page = page_preview(os.path.join(TEMPLATE_DIR, folder, "index.ui"), look, w, h)
    c = Canvas(TEMPLATE_ICON_W, TEMPLATE_ICON_H)
    left, top = (TEMPLATE_ICON_W - w) // 2, (TEMPLATE_ICON_H - h) // 2
    c.blit(page, left, top)
    c.draw(outline(rounded_box(left, top, left + w, top + h, 0), 1), rgb("#ffffff", 0.35))
    return c


# The designer's lists: the icons of its common controls (source/system) and
# the two libraries of the toolbox. The basic library (source/basic) holds
# button pictures that are placed as they are; the advanced library
# (source/advance) holds small page fragments, each a library document with a
# preview picture beside it. Both list their items in index.idx.

SYSTEM_DIR = os.path.join(DATA_DIR, "source", "system")
BASIC_DIR = os.path.join(DATA_DIR, "source", "basic")
ADVANCE_DIR = os.path.join(DATA_DIR, "source", "advance")
ICON_SIZE = 64
INK = rgb("#1d2a3d")


def pencil(c, tip_x, tip_y, end_x, end_y, half_width):
    """A pencil lying from its point to its eraser, with a dark rim so that it
    stands out from whatever it lies on."""
    length = math.hypot(end_x - tip_x, end_y - tip_y)
    ux, uy = (end_x - tip_x) / length, (end_y - tip_y) / length
    nx, ny = -uy * half_width, ux * half_width
    cone = half_width * 2.2             # the sharpened end
    bx, by = tip_x + ux * cone, tip_y + uy * cone
    ex, ey = end_x - ux * half_width * 1.6, end_y - uy * half_width * 1.6
    wood = any_way_polygon([(tip_x, tip_y), (bx + nx, by + ny), (bx - nx, by - ny)])
    body = bar(bx, by, ex, ey, half_width)
    eraser = capsule(ex, ey, end_x - ux * half_width, end_y - uy * half_width, half_width)
    c.draw(grown(union(wood, body, eraser), 1.2), INK)
    c.draw(wood, rgb("#f1d3a2"))
    c.draw(circle(tip_x + ux * 1.6, tip_y + uy * 1.6, 1.9), INK)
    c.draw(body, rgb("#ffc23a"))
    c.draw(bar(bx + nx * 0.35, by + ny * 0.35, ex + nx * 0.35, ey + ny * 0.35, half_width * 0.25),
           rgb("#ffe08a"))
    c.draw(eraser, rgb("#f08a9c"))
    c.draw(bar(ex, ey, ex + ux * 1.6, ey + uy * 1.6, half_width), rgb("#b9c2cf"))


def picture_glyph(c, left, top, right, bottom):
    """A framed landscape: the usual sign for "a picture"."""
    frame = rounded_box(left, top, right, bottom, 2)
    c.draw(frame, rgb("#ffffff"))
    inner = (left + 2.5, top + 2.5, right - 2.5, bottom - 2.5)
    c.draw(rounded_box(*inner, 1), vertical_gradient(inner[1], inner[3], rgb("#8fd3ff"), rgb("#d9f1ff")))
    w, h = inner[2] - inner[0], inner[3] - inner[1]
    c.draw(circle(inner[0] + w * 0.72, inner[1] + h * 0.3, h * 0.16), rgb("#ffc23a"))
    c.draw(convex_polygon([(inner[0], inner[3]), (inner[0] + w * 0.38, inner[1] + h * 0.35),
                           (inner[0] + w * 0.76, inner[3])]), rgb("#2f9e5a"))
    c.draw(convex_polygon([(inner[0] + w * 0.45, inner[3]), (inner[0] + w * 0.72, inner[1] + h * 0.55),
                           (inner[2], inner[3])]), rgb("#1f7a45"))


def icon_drawn_button():
    """"Drawn button": a rounded key drawn without a picture, and a pen."""
    c = Canvas(ICON_SIZE, ICON_SIZE)
    body = rounded_box(3, 10, 52, 44, 11)
    c.draw(body, vertical_gradient(10, 44, rgb("#5aa6f8"), rgb("#1f5fbf")))
    c.draw(outline(body, 2), rgb("#143f80"))
    c.draw(rounded_box(10, 24, 38, 30, 3), rgb("#ffffff", 0.9))
    pencil(c, 33, 57, 60, 30, 4.2)
    return c


def icon_picture_button():
    """"Picture button": a glossy key with a picture on it."""
    c = Canvas(ICON_SIZE, ICON_SIZE)
    c.blit(push_button(60, 42, *BUTTON_COLOURS["btn_orange.png"]), 2, 11)
    picture_glyph(c, 19, 19, 45, 45)
    return c


def icon_text():
    """"Text": a large serif T."""
    c = Canvas(ICON_SIZE, ICON_SIZE)
    t = union(rounded_box(10, 6, 54, 16, 1),          # the top stroke
              rounded_box(10, 6, 16, 23, 1),          # its serifs
              rounded_box(48, 6, 54, 23, 1),
              rounded_box(27, 6, 37, 54, 1),          # the stem
              rounded_box(19, 51, 45, 58, 1))         # its foot
    c.draw(grown(t, 1.5), rgb("#ffffff", 0.9))
    c.draw(t, vertical_gradient(6, 58, rgb("#3a6fc4"), rgb("#1b3668")))
    return c


def icon_style():
    """"User defined": a painter's palette, for a style of one's own."""
    c = Canvas(ICON_SIZE, ICON_SIZE)
    board = subtract(rounded_box(4, 8, 60, 56, 24), circle(43, 44, 5), circle(58, 58, 12))
    c.draw(grown(board, 1.5), rgb("#7a4a1a"))
    c.draw(board, radial_gradient(24, 20, 50, rgb("#f5d7a4"), rgb("#c8914a")))
    for x, y, colour in ((17, 23, "#e5383b"), (30, 16, "#ffc23a"), (44, 21, "#2fb36b"),
                         (15, 38, "#2f80ed"), (25, 48, "#8e4fd6")):
        c.draw(circle(x, y, 5.2), rgb(colour))
        c.draw(outline(circle(x, y, 5.2), 1), rgb("#000000", 0.25))
        c.draw(circle(x - 1.6, y - 1.8, 1.5), rgb("#ffffff", 0.55))
    return c


def icon_rich_rect():
    """The advanced library's drawn rectangle: a rounded, shaded key with a caption."""
    c = Canvas(ICON_SIZE, ICON_SIZE)
    c.draw(soft(rounded_box(6, 16, 60, 52, 12), 4), rgb("#000000", 0.25))
    body = rounded_box(4, 12, 58, 48, 12)
    c.draw(body, vertical_gradient(12, 48, rgb("#2f80ed"), rgb("#1b4f9c")))
    c.draw(rounded_box(8, 15, 54, 29, 8), vertical_gradient(15, 29, rgb("#ffffff", 0.3), rgb("#ffffff", 0.04)))
    c.draw(outline(body, 2), rgb("#0f3a73"))
    c.draw(rounded_box(17, 27, 45, 33, 3), rgb("#ffffff", 0.95))
    return c


def icon_rich_text():
    """The advanced library's free text: a bold A over a text line."""
    c = Canvas(ICON_SIZE, ICON_SIZE)
    a = union(any_way_polygon([(27, 5), (37, 5), (19, 50), (8, 50)]),
              any_way_polygon([(27, 5), (37, 5), (56, 50), (45, 50)]),
              rounded_box(18, 32, 46, 39, 0))
    c.draw(grown(a, 1.5), rgb("#ffffff", 0.9))
    c.draw(a, vertical_gradient(5, 50, rgb("#1fb0a0"), rgb("#0d5f63")))
    c.draw(rounded_box(6, 54, 58, 60, 3), rgb("#ffb05c"))
    return c


SYSTEM_ICONS = {
    "newDraw.png": icon_drawn_button,
    "newButton.png": icon_picture_button,
    "newTEXT.png": icon_text,
    "newUserDefine.png": icon_style,
}


# Basic library pictures.

def flat_button(w, h, top, bottom):
    """A flat key: one colour, with a darker lip along its bottom edge."""
    c = Canvas(w, h)
    k = h / 60
    c.draw(rounded_box(0, 0, w, h, 8 * k), rgb(bottom))
    c.draw(rounded_box(0, 0, w, h - 4 * k, 8 * k), rgb(top))
    c.draw(rounded_box(8 * k, 3 * k, w - 8 * k, 5 * k, 1 * k), rgb("#ffffff", 0.18))
    return c


def power_button(size):
    """A round key with the power sign."""
    c = Canvas(size, size)
    k = size / 120
    disc = circle(60 * k, 60 * k, 57 * k)
    c.draw(disc, radial_gradient(60 * k, 40 * k, 75 * k, rgb("#4a5566"), rgb("#161b22")))
    c.draw(outline(disc, 3 * k), rgb("#0b0e12"))
    c.draw(soft(outline(circle(60 * k, 60 * k, 49 * k), 3 * k), 2 * k), rgb("#35c9d8", 0.6))
    sign = rgb("#5fe6f0")
    c.draw(arc(60 * k, 62 * k, 24 * k, 40, 320, 7 * k), sign)
    c.draw(capsule(60 * k, 30 * k, 60 * k, 58 * k, 3.5 * k), sign)
    return c


def arrow_button(size, pointing_up):
    """A square key with a chevron, for up and down, louder and softer."""
    c = Canvas(size, size)
    k = size / 96
    body = rounded_box(2 * k, 2 * k, size - 2 * k, size - 2 * k, 18 * k)
    c.draw(body, vertical_gradient(2 * k, size - 2 * k, rgb("#7b879b"), rgb("#353d4b")))
    c.draw(rounded_box(7 * k, 6 * k, size - 7 * k, size / 2, 14 * k),
           vertical_gradient(6 * k, size / 2, rgb("#ffffff", 0.25), rgb("#ffffff", 0.03)))
    c.draw(outline(body, 2 * k), rgb("#232a35"))
    tip, ends = (36 * k, 58 * k) if pointing_up else (60 * k, 38 * k)
    chevron = union(capsule(28 * k, ends, 48 * k, tip, 6 * k), capsule(68 * k, ends, 48 * k, tip, 6 * k))
    c.draw(chevron, rgb("#ffffff"))
    return c


BASIC_PICTURES = {
    "Blue_glossy_200x80.png": lambda: push_button(200, 80, *BUTTON_COLOURS["btn_blue.png"]),
    "Green_glossy_200x80.png": lambda: push_button(200, 80, *BUTTON_COLOURS["btn_green.png"]),
    "Orange_glossy_200x80.png": lambda: push_button(200, 80, *BUTTON_COLOURS["btn_orange.png"]),
    "Red_glossy_200x80.png": lambda: push_button(200, 80, "#ff7a70", "#c8261c", "#861610"),
    "Grey_glossy_200x80.png": lambda: push_button(200, 80, *BUTTON_COLOURS["btn_grey.png"]),
    "Lamp_round_120.png": lambda: lamp(120),
    "Power_round_120.png": lambda: power_button(120),
    "Teal_flat_160x60.png": lambda: flat_button(160, 60, "#1fb0a4", "#127a73"),
    "Dark_flat_160x60.png": lambda: flat_button(160, 60, "#465062", "#262c36"),
    "Up_arrow_96.png": lambda: arrow_button(96, True),
    "Down_arrow_96.png": lambda: arrow_button(96, False),
}


# Advanced library: the pictures its documents name, drawn by name, and a
# preview of every document.

ADVANCE_PICTURES = {
    "lamp_on.png": lambda w=120, h=None: lamp(w),
    "lamp_off.png": lambda w=120, h=None: lamp(w, lit=False),
}
ADVANCE_ICONS = {"richRect.png": icon_rich_rect, "rText.png": icon_rich_text}
LIBRARY_PREVIEW_W, LIBRARY_PREVIEW_H = 160, 100


def glow_margin(element):
    """Room a rectangle's glow takes beyond its edges, as the player leaves it."""
    width = int(element.get("Soft", "0"))
    shows = int(element.get("type", "0")) <= 0      # buttons glow only while held
    return math.ceil(width) + 1 if width > 0 and shows else 0


def element_bounds(element):
    """What an element of a library document covers, in page pixels."""
    x, y = int(element.get("X", "0")), int(element.get("Y", "0"))
    if element.tag == "Label":
        size = int(element.get("Size", "20"))
        return x, y, x + text_width(element.get("Text", ""), size) + 4, y + size * 1.4
    w, h = int(element.get("Width", "0")), int(element.get("Height", "0"))
    left, top, right, bottom = x, y, x + w, y + h
    if element.tag == "richRect":
        m = glow_margin(element)
        return left - m, top - m, right + m, bottom + m
    for caption in element.findall("Label"):
        size = int(caption.get("Size", "20"))
        tw, th = text_width(caption.get("Text", ""), size), size * 1.4
        pos = caption.get("Pos", "0")
        if pos == "1":
            bottom += th
        elif pos == "4":
            top -= th
        elif pos == "2":
            right += tw
        elif pos == "3":
            left -= tw
    return left, top, right, bottom


def draw_rich_rect(c, element, x, y, s):
    w, h = int(element.get("Width")) * s, int(element.get("Height")) * s
    radius = int(element.get("Round", "0")) * s
    opacity = int(element.get("Alpha", "100")) / 100
    margin = glow_margin(element)
    if margin:
        # The player grows the rectangle and blurs the edge: the halo keeps its
        # strength over most of its width and fades over the rest.
        width = int(element.get("Soft"))
        fade = width * (width / 10) / (width / 10 + 1) * s
        grow = width * s - fade / 2
        halo = rounded_box(x - grow, y - grow, x + w + grow, y + h + grow, radius + grow)
        c.draw(soft(halo, max(fade, 1.0)), with_alpha(argb(int(element.get("Color4", "0"))), opacity),
               (x - margin * s - 1, y - margin * s - 1, x + w + margin * s + 1, y + h + margin * s + 1))
    body = rounded_box(x, y, x + w, y + h, radius)
    top = with_alpha(argb(int(element.get("Color", "-1"))), opacity)
    fill = top
    if element.get("Color2"):
        fill = vertical_gradient(y, y + h, top, with_alpha(argb(int(element.get("Color2"))), opacity))
    box = (x - 1, y - 1, x + w + 1, y + h + 1)
    c.draw(body, fill, box)
    border = int(element.get("bdSize", "0")) * s
    if border > 0:
        c.draw(outline(body, max(border, 0.6)),
               with_alpha(argb(int(element.get("Color3", "0"))), opacity), box)
    caption = {"Text": element.get("Text", ""), "Size": element.get("Size", "20"),
               "Color": element.get("txtColor", "-1"), "Pos": "0"}
    caption_bar(c, caption, x, y, w, h, s)


def draw_rich_switch(c, element, x, y, s):
    """A switch as it starts: off, its knob on the left with the off text."""
    w, h = int(element.get("Width")) * s, int(element.get("Height")) * s
    radius = int(element.get("Round", "0")) * s
    inset = 4 * s
    c.draw(rounded_box(x, y, x + w, y + h, radius), argb(int(element.get("Color", "0"))),
           (x - 1, y - 1, x + w + 1, y + h + 1))
    knob_w = w * 3 / 5 - inset
    left, top, bottom = x + inset, y + 2 * s, y + h - 2 * s
    c.draw(rounded_box(left, top, left + knob_w, bottom, radius), argb(int(element.get("Color3", "0"))),
           (left - 1, top - 1, left + knob_w + 1, bottom + 1))
    off_text = element.get("Text", "").partition("|")[2]
    caption = {"Text": off_text, "Size": element.get("Size", "0"),
               "Color": element.get("txtColor", "-1"), "Pos": "0"}
    caption_bar(c, caption, left, top, knob_w, bottom - top, s)


def library_preview(document_path, pictures):
    """A library document drawn fitted into a preview on a page-like ground,
    so that its white captions show in any list."""
    root = ET.parse(document_path).getroot()
    elements = list(root)
    bounds = [element_bounds(e) for e in elements]
    left, top = min(b[0] for b in bounds), min(b[1] for b in bounds)
    right, bottom = max(b[2] for b in bounds), max(b[3] for b in bounds)
    pad = 8
    s = min((LIBRARY_PREVIEW_W - 2 * pad) / (right - left),
            (LIBRARY_PREVIEW_H - 2 * pad) / (bottom - top), 1.0)
    ox = (LIBRARY_PREVIEW_W - (right - left) * s) / 2 - left * s
    oy = (LIBRARY_PREVIEW_H - (bottom - top) * s) / 2 - top * s

    c = Canvas(LIBRARY_PREVIEW_W, LIBRARY_PREVIEW_H)
    ground = rounded_box(0, 0, LIBRARY_PREVIEW_W, LIBRARY_PREVIEW_H, 8)
    c.draw(ground, vertical_gradient(0, LIBRARY_PREVIEW_H, rgb("#183861"), rgb("#06122a")))
    c.draw(outline(ground, 1), rgb("#4fb3ff", 0.5))
    for element in elements:
        x = ox + int(element.get("X", "0")) * s
        y = oy + int(element.get("Y", "0")) * s
        if element.tag == "Label":
            text_bar(c, element.get("Text", ""), int(element.get("Size", "20")),
                     argb(int(element.get("Color", "-1"))), x, y, s)
        elif element.tag == "richRect":
            draw_rich_rect(c, element, x, y, s)
        elif element.tag == "richSwitch":
            draw_rich_switch(c, element, x, y, s)
        elif element.tag == "Button":
            w, h = int(element.get("Width")) * s, int(element.get("Height")) * s
            draw = pictures.get(element.get("src"))
            picture = draw(w, h) if draw else push_button(w, h, *UNDEFINED_BUTTON)
            c.blit(picture, int(round(x)), int(round(y)), int(element.get("Alpha", "100")) / 100)
            for caption in element.findall("Label"):
                caption_bar(c, caption, x, y, w, h, s)
        else:
            sys.exit(f"{os.path.basename(document_path)}: no preview for a {element.tag}")
    return c


def document_pictures(document_path):
    """The pictures a library document names."""
    root = ET.parse(document_path).getroot()
    return {e.get("src") for e in root.iter() if e.tag in ("Button", "BG") and e.get("src")}


# The catalogues: UTF-8 text, one row a line, fields separated by "|".

def catalogue_rows(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n").split("|") for line in f if line.strip()]


def library_rows(path):
    """The rows of a library's index.idx: UTF-8 with a byte-order mark and
    CRLF line ends (the designer expects both), fields separated by ";"."""
    with open(path, "rb") as f:
        raw = f.read()
    name = os.path.relpath(path, DATA_DIR)
    if not raw.startswith(b"\xef\xbb\xbf"):
        sys.exit(f"{name} must start with a UTF-8 byte-order mark")
    text = raw[3:].decode("utf-8")
    if "\n" in text.replace("\r\n", "") or "\r" in text.replace("\r\n", ""):
        sys.exit(f"{name} must end every line with CRLF")
    return [line.split(";") for line in text.split("\r\n") if line.strip()]


def check_resolution(index_name, row, picture):
    """A row's resolution, when it gives one as <w>x<h>, must be the picture's
    own size; "x10" (ten times that size) and no resolution are left alone."""
    if len(row) < 3 or row[2] in ("", "x10"):
        return
    if row[2] != f"{picture.width}x{picture.height}":
        sys.exit(f"{index_name}: {row[0]} is {picture.width}x{picture.height}, not {row[2]}")


def report(path):
    print(f"{os.path.relpath(path, DATA_DIR)}: {os.path.getsize(path)} bytes", flush=True)


def make_images():
    os.makedirs(BACKGROUND_DIR, exist_ok=True)
    os.makedirs(BUTTON_DIR, exist_ok=True)
    for (w, h), look in LOOKS.items():
        path = os.path.join(BACKGROUND_DIR, f"BG_{w}x{h}.jpg")
        background_jpeg(path, look, w, h)
        report(path)
    path = os.path.join(BACKGROUND_DIR, "undefinedBG.jpg")
    background_jpeg(path, UNDEFINED_LOOK, 1280, 720)
    report(path)
    thumbnail = no_preview_thumbnail()
    path = os.path.join(BACKGROUND_DIR, "default.ui.bmp")
    write_bmp(path, thumbnail.width, thumbnail.height, thumbnail.rgb_bytes())
    report(path)
    for name, picture in (("undefined.png", push_button(200, 80, *UNDEFINED_BUTTON)),
                          ("logo.png", logo())):
        path = os.path.join(BUTTON_DIR, name)
        picture.save(path)
        report(path)


def make_device_icons():
    for icon, _name, resolution, _subtitle in catalogue_rows(os.path.join(DEVICE_DIR, "devices.db")):
        w, h = (int(v) for v in resolution.lower().split("x"))
        path = os.path.join(DEVICE_DIR, icon)
        device_icon(w, h, device_kind(icon)).save(path)
        report(path)


def make_templates():
    for icon, _title, folder, _description in catalogue_rows(os.path.join(TEMPLATE_DIR, "templates.db")):
        look = TEMPLATE_LOOKS[folder]
        base = os.path.join(TEMPLATE_DIR, folder)
        res = os.path.join(base, "res")
        os.makedirs(res, exist_ok=True)
        path = os.path.join(res, TEMPLATE_BACKGROUND)
        background_jpeg(path, LOOKS[(look.page_w, look.page_h)], look.page_w, look.page_h, look.strips)
        report(path)
        for name in TEMPLATE_PICTURES:
            path = os.path.join(res, name)
            look.picture(name).save(path)
            report(path)
        drawn = set(TEMPLATE_PICTURES) | {TEMPLATE_BACKGROUND}
        for page in sorted(p for p in os.listdir(base) if p.endswith(".ui")):
            page_path = os.path.join(base, page)
            missing = page_pictures(page_path) - drawn
            if missing:
                sys.exit(f"{folder}/{page} names pictures that are not drawn: {sorted(missing)}")
            w = int(round(look.page_w * PREVIEW_SCALE))
            h = int(round(look.page_h * PREVIEW_SCALE))
            preview = page_preview(page_path, look, w, h)
            path = page_path + ".bmp"
            write_bmp(path, w, h, preview.rgb_bytes())
            report(path)
        path = os.path.join(TEMPLATE_DIR, icon)
        template_icon(folder, look).save(path)
        report(path)


def make_system_icons():
    os.makedirs(SYSTEM_DIR, exist_ok=True)
    for name, draw in SYSTEM_ICONS.items():
        path = os.path.join(SYSTEM_DIR, name)
        draw().save(path)
        report(path)


def make_basic_library():
    for row in library_rows(os.path.join(BASIC_DIR, "index.idx")):
        draw = BASIC_PICTURES.get(row[0])
        if draw is None:
            sys.exit(f"source/basic/index.idx names a picture that is not drawn: {row[0]}")
        picture = draw()
        check_resolution("source/basic/index.idx", row, picture)
        path = os.path.join(BASIC_DIR, row[0])
        picture.save(path)
        report(path)


def make_advance_library():
    for name, draw in ADVANCE_ICONS.items():
        path = os.path.join(ADVANCE_DIR, name)
        draw().save(path)
        report(path)
    # The documents beside the icons, then the library items.
    documents = [os.path.join(ADVANCE_DIR, name[:-4] + ".xml") for name in ADVANCE_ICONS]
    rows = library_rows(os.path.join(ADVANCE_DIR, "index.idx"))
    documents += [os.path.join(ADVANCE_DIR, row[0][:-4] + ".xml") for row in rows]
    named = set()
    for document in documents:
        if not os.path.exists(document):
            sys.exit(f"{os.path.relpath(document, DATA_DIR)} is missing")
        named |= document_pictures(document)
    missing = named - set(ADVANCE_PICTURES)
    if missing:
        sys.exit(f"source/advance documents name pictures that are not drawn: {sorted(missing)}")
    for name in sorted(named):
        path = os.path.join(ADVANCE_DIR, name)
        ADVANCE_PICTURES[name]().save(path)
        report(path)
    for row in rows:
        preview = library_preview(os.path.join(ADVANCE_DIR, row[0][:-4] + ".xml"), ADVANCE_PICTURES)
        check_resolution("source/advance/index.idx", row, preview)
        path = os.path.join(ADVANCE_DIR, row[0])
        preview.save(path)
        report(path)


def main():
    start = time.monotonic()
    make_images()
    make_device_icons()
    make_templates()
    make_system_icons()
    make_basic_library()
    make_advance_library()
    print(f"done in {time.monotonic() - start:.0f} s")


if __name__ == "__main__":
    main()
