"""Drawing and PNG writing shared by the scripts that draw committed pictures.

Every picture is built from signed-distance shapes: a shape is a function
that gives, for a point, its distance in pixels from the shape's edge
(negative inside). A pixel is covered by the part of it that lies inside the
shape, which gives smooth edges without supersampling. Only the standard
library is used and nothing is random, so every run writes the same files.
"""

import math
import struct
import zlib


# Colours are (r, g, b, a) tuples with every channel in 0..1.

def rgb(hex_text, alpha=1.0):
    value = int(hex_text.lstrip("#"), 16)
    return ((value >> 16 & 255) / 255, (value >> 8 & 255) / 255,
            (value & 255) / 255, alpha)


def mix(c0, c1, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def vertical_gradient(top, bottom, c0, c1):
    return lambda x, y: mix(c0, c1, (y - top) / (bottom - top))


def radial_gradient(cx, cy, radius, c0, c1):
    return lambda x, y: mix(c0, c1, math.hypot(x - cx, y - cy) / radius)


# Shapes. Angles are in degrees, clockwise from 12 o'clock, as on a dial.

def on_dial(cx, cy, radius, angle):
    a = math.radians(angle)
    return cx + radius * math.sin(a), cy - radius * math.cos(a)


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def rounded_box(left, top, right, bottom, radius):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    radius = min(radius, (right - left) / 2, (bottom - top) / 2)
    half_w, half_h = (right - left) / 2 - radius, (bottom - top) / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - half_w, abs(y - cy) - half_h
        return (math.hypot(max(qx, 0.0), max(qy, 0.0))
                + min(max(qx, qy), 0.0) - radius)
    return distance


def capsule(x0, y0, x1, y1, radius):
    """A line from (x0, y0) to (x1, y1) with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def distance(x, y):
        t = min(max(((x - x0) * dx + (y - y0) * dy) / length2, 0.0), 1.0)
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - radius
    return distance


def outline(shape, width):
    """The band of the given width just inside the edge of a shape."""
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


class Canvas:
    """An RGBA picture kept as premultiplied float channels."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [0.0] * (width * height * 4)

    def fill(self, colour_at):
        """Replaces every pixel by an opaque colour given per pixel centre."""
        pixels, i = self.pixels, 0
        for y in range(self.height):
            for x in range(self.width):
                r, g, b, _ = colour_at(x + 0.5, y + 0.5)
                pixels[i:i + 4] = (r, g, b, 1.0)
                i += 4

    def fill_rows(self, colour_of_row):
        """Replaces every row by one colour, given by the row's centre y."""
        stride = self.width * 4
        for y in range(self.height):
            r, g, b, a = colour_of_row(y + 0.5)
            self.pixels[y * stride:(y + 1) * stride] = [r * a, g * a, b * a, a] * self.width

    def draw(self, shape, paint, box=None):
        """Lays paint (a colour or a function of x, y) over the shape.

        box = (left, top, right, bottom) limits the pixels that are visited;
        the whole picture by default.
        """
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        left, top = max(int(left), 0), max(int(top), 0)
        right = min(int(math.ceil(right)), self.width)
        bottom = min(int(math.ceil(bottom)), self.height)
        pixels = self.pixels
        for y in range(top, bottom):
            py = y + 0.5
            for x in range(left, right):
                px = x + 0.5
                coverage = 0.5 - shape(px, py)
                if coverage <= 0.0:
                    continue
                r, g, b, a = paint(px, py) if callable(paint) else paint
                a *= min(coverage, 1.0)
                keep = 1.0 - a
                i = (y * self.width + x) * 4
                pixels[i] = r * a + pixels[i] * keep
                pixels[i + 1] = g * a + pixels[i + 1] * keep
                pixels[i + 2] = b * a + pixels[i + 2] * keep
                pixels[i + 3] = a + pixels[i + 3] * keep

    def fill_rect(self, left, top, right, bottom, colour):
        # One pixel more all round, for the pixels that an edge between
        # pixel centres covers in part.
        self.draw(rounded_box(left, top, right, bottom, 0), colour,
                  (left - 1, top - 1, right + 1, bottom + 1))

    def blit(self, other, left, top, opacity=1.0):
        """Lays another canvas over this one with its top left at (left, top)."""
        for y in range(other.height):
            ty = top + y
            if not 0 <= ty < self.height:
                continue
            for x in range(other.width):
                tx = left + x
                if not 0 <= tx < self.width:
                    continue
                s = (y * other.width + x) * 4
                a = other.pixels[s + 3] * opacity
                if a <= 0.0:
                    continue
                d = (ty * self.width + tx) * 4
                keep = 1.0 - a
                for c in range(3):
                    self.pixels[d + c] = other.pixels[s + c] * opacity + self.pixels[d + c] * keep
                self.pixels[d + 3] = a + self.pixels[d + 3] * keep

    def rgba_bytes(self):
        out = bytearray(len(self.pixels))
        for i in range(0, len(self.pixels), 4):
            alpha = self.pixels[i + 3]
            a8 = round(alpha * 255)
            if a8 == 0:
                continue
            for c in range(3):
                out[i + c] = min(round(self.pixels[i + c] / alpha * 255), 255)
            out[i + 3] = a8
        return bytes(out)

    def rgb_bytes(self):
        """The picture laid over black; for pictures that are opaque anyway."""
        return bytes(min(round(v * 255), 255)
                     for i, v in enumerate(self.pixels) if i % 4 != 3)

    def save(self, path):
        write_png(path, self.width, self.height, self.rgba_bytes())


# PNG output: 8-bit RGBA, each row filtered the way that suits it best.

def _filter_rows(rgba, width, height):
    stride = width * 4
    previous = bytes(stride)
    out = bytearray()
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        candidates = [
            (0, row),
            (1, bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 255
                      for i in range(stride))),
            (2, bytes((a - b) & 255 for a, b in zip(row, previous))),
        ]
        # The usual heuristic: the row whose bytes, read as signed, are smallest.
        kind, data = min(candidates,
                         key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        out.append(kind)
        out += data
        previous = row
    return bytes(out)


def write_png(path, width, height, rgba):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    image = zlib.compress(_filter_rows(rgba, width, height), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", image) + chunk(b"IEND", b""))
