#!/usr/bin/env python3
"""Draws Tintara's pictures and writes them next to this script.

    python3 src/pictures/make_pictures.py

Every picture comes from one drawing kept as geometry (discs, polygons and
pen strokes in drawing units), rasterised at whatever size is wanted, so a
large icon is drawn afresh rather than blown up from the 32-pixel bitmap.
Standard library only, and the output is the same bytes on every run.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# --------------------------------------------------------------------------
# Colours (r, g, b)
# --------------------------------------------------------------------------
BLACK = (0x00, 0x00, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)
NAVY = (0x00, 0x00, 0x80)
MIDNIGHT = (0x00, 0x00, 0x40)      # monogram of the title-bar icon
GLYPH_FACE = (0xC0, 0xC0, 0xC0)    # copy glyph background
DIALOG_FACE = (0xBF, 0xBF, 0xBF)   # colour-chooser glyph background

# --------------------------------------------------------------------------
# The three-disc figure, in a 32 x 32 unit square, y pointing down.
# Each disc adds its own light, so overlaps mix to yellow, magenta, cyan and
# white.  The centres sit on a near-equilateral triangle about 5 units from
# the figure's middle, which lies a little below the square's middle so the
# figure reaches all four sides; the white middle is roomy enough for the
# monogram.
# --------------------------------------------------------------------------
DISCS = [
    # name     centre x  centre y  radius  light
    ("red",    16.0,     12.0,     12.0,   (0xFF, 0x00, 0x00)),
    ("green",  11.5,     20.0,     12.0,   (0x00, 0xFF, 0x00)),
    ("blue",   20.5,     20.0,     12.0,   (0x00, 0x00, 0xFF)),
]

# --------------------------------------------------------------------------
# Monogram "Tt" in script, across the lower middle of the white centre.
# A path is a start point followed by segments: ("L", end),
# ("Q", control, end) or ("C", control1, control2, end).  Both stems run
# into the long horizontal base stroke that underlines the pair.
# --------------------------------------------------------------------------
MONOGRAM_PEN = 1.3
MONOGRAM_STROKES = [
    # capital T: wavy bar, then a stem curling left into the base stroke
    [(11.8, 14.5), ("C", (13.0, 12.5), (15.2, 14.2), (18.3, 12.7))],
    [(15.2, 13.4), ("C", (15.0, 17.0), (14.2, 20.2), (11.2, 21.5)),
     ("L", (21.5, 21.5))],
    # small t: stem hooking right into the base stroke, short cross bar
    [(20.0, 14.3), ("C", (19.6, 17.4), (19.2, 20.6), (21.6, 21.5))],
    [(18.0, 16.8), ("L", (21.5, 16.5))],
]

# Eight pixels along the edge of the white middle that the title-bar icon
# shows in the colour of the neighbouring overlap instead of white.  They are
# the edge pixels whose square lies furthest into that colour, so the larger
# renderings show them as small bumps on the edge rather than as spots.
FORM_ICON_EDGE_PIXELS = [
    (13, 10), (10, 13), (9, 15),     # take the yellow of the upper left
    (18, 10), (21, 13), (22, 15),    # take the magenta of the upper right
    (13, 23), (18, 23),              # take the cyan below
]

# --------------------------------------------------------------------------
# Copy glyph: two sheets of paper in a 16 x 15 pixel grid.  Coordinates are
# pixel centres (x + 0.5), so a pen one unit wide covers exactly one pixel.
# Each sheet: outline polygon (top right corner cut for the fold), the fold
# flap, and three text lines.
# --------------------------------------------------------------------------
GLYPH_PEN = 1.0
COPY_SHEETS = [
    {   # rear sheet, columns 0..6, rows 1..10
        "outline": [(0.5, 1.5), (4.5, 1.5), (6.5, 3.5), (6.5, 10.5), (0.5, 10.5)],
        "flap": [(4.5, 1.5), (4.5, 3.5), (6.5, 3.5)],
        "text": [((2.5, 4.5), (4.5, 4.5)), ((2.5, 6.5), (4.5, 6.5)),
                 ((2.5, 8.5), (4.5, 8.5))],
        "ink": BLACK,
    },
    {   # front sheet, columns 6..14, rows 4..13
        "outline": [(6.5, 4.5), (11.5, 4.5), (14.5, 7.5), (14.5, 13.5), (6.5, 13.5)],
        "flap": [(11.5, 4.5), (11.5, 7.5), (14.5, 7.5)],
        "text": [((8.5, 7.5), (9.5, 7.5)), ((8.5, 9.5), (12.5, 9.5)),
                 ((8.5, 11.5), (12.5, 11.5))],
        "ink": NAVY,
    },
]
TEXT_INK = BLACK
PAPER = WHITE

BEZIER_STEPS = 16
SUPERSAMPLE = 4   # samples per pixel side for anti-aliased renderings


# --------------------------------------------------------------------------
# Scene: background, additive discs, then opaque paints in order.
# --------------------------------------------------------------------------
class Segment:
    """A straight piece of a pen stroke with round ends."""

    def __init__(self, a, b, width, colour):
        self.a, self.b, self.width, self.colour = a, b, width, colour

    def bbox(self, half):
        (ax, ay), (bx, by) = self.a, self.b
        return min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half

    def covers(self, x, y, half):
        (ax, ay), (bx, by) = self.a, self.b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= half * half


class Polygon:
    """A filled polygon (even-odd rule)."""

    def __init__(self, points, colour):
        self.points, self.colour = points, colour
        self.width = 0.0   # filled, not stroked

    def bbox(self, half):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def covers(self, x, y, half):
        inside = False
        pts = self.points
        for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside


def flatten(path):
    """Turns a path (start point, then L/Q/C segments) into a list of points."""
    points = [path[0]]
    for kind, *ctrl in path[1:]:
        p0 = points[-1]
        if kind == "L":
            points.append(ctrl[0])
            continue
        for step in range(1, BEZIER_STEPS + 1):
            t = step / BEZIER_STEPS
            u = 1 - t
            if kind == "Q":
                (c, p1) = ctrl
                w = (u * u, 2 * u * t, t * t)
                pts = (p0, c, p1)
            else:
                (c1, c2, p1) = ctrl
                w = (u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t)
                pts = (p0, c1, c2, p1)
            points.append((sum(wi * p[0] for wi, p in zip(w, pts)),
                           sum(wi * p[1] for wi, p in zip(w, pts))))
    return points


def stroke(points, width, colour):
    return [Segment(a, b, width, colour) for a, b in zip(points, points[1:])]


def unit_square(x, y, colour):
    return Polygon([(x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1)], colour)


def figure_scene(ink, patches=()):
    """The three discs with the monogram in `ink`; `patches` are
    (x, y, colour) unit squares painted under the monogram."""
    paints = [unit_square(x, y, colour) for x, y, colour in patches]
    for path in MONOGRAM_STROKES:
        paints += stroke(flatten(path), MONOGRAM_PEN, ink)
    return {"size": (32, 32), "background": None, "discs": DISCS, "paints": paints}


def dialog_glyph_scene():
    return {"size": (32, 32), "background": DIALOG_FACE, "discs": DISCS, "paints": []}


def copy_glyph_scene():
    paints = []
    for sheet in COPY_SHEETS:
        outline = sheet["outline"]
        paints.append(Polygon(outline, PAPER))
        paints += stroke(outline + outline[:1], GLYPH_PEN, sheet["ink"])
        paints += stroke(sheet["flap"], GLYPH_PEN, sheet["ink"])
        for a, b in sheet["text"]:
            paints += stroke([a, b], GLYPH_PEN, TEXT_INK)
    return {"size": (16, 15), "background": GLYPH_FACE, "discs": [], "paints": paints}


# --------------------------------------------------------------------------
# Rasteriser
# --------------------------------------------------------------------------
def shade(x, y, scene, paints, scale):
    """Colour (r, g, b, a) of the drawing at one point, in drawing units."""
    light, lit = [0, 0, 0], False
    for _name, cx, cy, r, rgb in scene["discs"]:
        if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
            lit = True
            light = [max(l, c) for l, c in zip(light, rgb)]
    bg = scene["background"]
    colour = (*light, 255) if lit else ((*bg, 255) if bg else (0, 0, 0, 0))
    for paint in paints:
        if paint.covers(x, y, half_pen(paint, scale)):
            colour = (*paint.colour, 255)
    return colour


def half_pen(paint, scale):
    """Half the pen width, never thinner than one device pixel."""
    return max(paint.width, 1.0 / scale) / 2


def paint_index(scene, scale, width, height):
    """For each pixel, the paints (in drawing order) that may touch it."""
    cells = [[] for _ in range(width * height)]
    for order, paint in enumerate(scene["paints"]):
        x0, y0, x1, y1 = paint.bbox(half_pen(paint, scale))
        for py in range(max(0, int(y0 * scale) - 1), min(height, int(y1 * scale) + 2)):
            for px in range(max(0, int(x0 * scale) - 1), min(width, int(x1 * scale) + 2)):
                cells[py * width + px].append(order)
    return cells


def near_disc_edge(x, y, scene, margin):
    return any(abs(math.hypot(x - cx, y - cy) - r) < margin
               for _n, cx, cy, r, _c in scene["discs"])


def render(scene, scale, supersample=1):
    """Rasterises a scene; returns rows of (r, g, b, a).  With supersample 1
    each pixel takes the colour at its centre (hard edges, pure colours)."""
    width, height = (round(n * scale) for n in scene["size"])
    cells = paint_index(scene, scale, width, height)
    margin = 0.75 / scale
    offsets = [(i + 0.5) / supersample for i in range(supersample)]
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            paints = [scene["paints"][i] for i in cells[py * width + px]]
            cx, cy = (px + 0.5) / scale, (py + 0.5) / scale
            if supersample == 1 or not (paints or near_disc_edge(cx, cy, scene, margin)):
                row.append(shade(cx, cy, scene, paints, scale))
                continue
            samples = [shade((px + u) / scale, (py + v) / scale, scene, paints, scale)
                       for v in offsets for u in offsets]
            row.append(average(samples))
        rows.append(row)
    return rows


def average(samples):
    alpha = sum(s[3] for s in samples)
    if alpha == 0:
        return (0, 0, 0, 0)
    rgb = [round(sum(s[i] * s[3] for s in samples) / alpha) for i in range(3)]
    return (*rgb, round(alpha / len(samples)))


def clear_background(rows, bg):
    return [[(0, 0, 0, 0) if p[:3] == bg else p for p in row] for row in rows]


# --------------------------------------------------------------------------
# The title-bar icon's eight edge pixels
# --------------------------------------------------------------------------
def edge_patches(rows):
    """Each listed white pixel takes the colour of its non-white neighbour;
    it must be on the edge of the white middle, touching one overlap colour."""
    patches = []
    for x, y in FORM_ICON_EDGE_PIXELS:
        assert rows[y][x][:3] == WHITE, (x, y)
        around = {rows[y + dy][x + dx][:3] for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))}
        around -= {WHITE}
        assert len(around) == 1 and BLACK not in around, (x, y, around)
        patches.append((x, y, around.pop()))
    return patches


# --------------------------------------------------------------------------
# File formats
# --------------------------------------------------------------------------
def system_palette():
    """256 entries: the 16 classic colours, a 6x6x6 cube, the monogram's dark
    blue, then greys."""
    classic = [BLACK, (0x80, 0, 0), (0, 0x80, 0), (0x80, 0x80, 0), NAVY, (0x80, 0, 0x80),
               (0, 0x80, 0x80), GLYPH_FACE, (0x80, 0x80, 0x80), (0xFF, 0, 0), (0, 0xFF, 0),
               (0xFF, 0xFF, 0), (0, 0, 0xFF), (0xFF, 0, 0xFF), (0, 0xFF, 0xFF), WHITE]
    steps = (0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF)
    cube = [(r, g, b) for r in steps for g in steps for b in steps]
    greys = [(v, v, v) for v in range(0x08, 0x100, 0x0B)][:256 - 16 - 216 - 1]
    palette = classic + cube + [MIDNIGHT] + greys
    assert len(palette) == 256
    return palette


PALETTE = system_palette()


def palette_bytes():
    return b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)


def bitmap_info_header(width, height, bpp, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, image_size, 0, 0, 0, 0)


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def indexed_rows(rows):
    return [padded(bytes(PALETTE.index(p[:3]) for p in row)) for row in reversed(rows)]


def bmp_file(info_and_palette, pixels):
    offset = 14 + len(info_and_palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info_and_palette + pixels


def bmp8(rows):
    pixels = b"".join(indexed_rows(rows))
    info = bitmap_info_header(len(rows[0]), len(rows), 8, len(pixels))
    return bmp_file(info + palette_bytes(), pixels)


def bmp24(rows):
    pixels = b"".join(padded(b"".join(bytes((b, g, r)) for r, g, b, _a in row))
                      for row in reversed(rows))
    return bmp_file(bitmap_info_header(len(rows[0]), len(rows), 24, len(pixels)), pixels)


def and_mask(rows):
    def mask_row(row):
        bits = "".join("1" if p[3] == 0 else "0" for p in row)
        return padded(int(bits, 2).to_bytes(len(bits) // 8, "big"))
    return b"".join(mask_row(row) for row in reversed(rows))


def ico(rows):
    """One 8-bit image with its transparency mask; masked pixels are black."""
    size = len(rows)
    opaque = [[p if p[3] else (0, 0, 0, 0) for p in row] for row in rows]
    xor = b"".join(indexed_rows(opaque))
    mask = and_mask(rows)
    dib = bitmap_info_header(size, 2 * size, 8, len(xor) + len(mask)) + palette_bytes() + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(dib), 6 + 16)
    return directory + entry + dib


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --------------------------------------------------------------------------
# The pictures
# --------------------------------------------------------------------------
HICOLOR_SIZES = (16, 32, 48, 64, 128, 256)


def pictures():
    """Yields (file name, bytes) for every picture."""
    copy_scene = copy_glyph_scene()
    copy_glyph = render(copy_scene, 1)
    assert copy_glyph[-1][0][:3] == GLYPH_FACE
    yield "copy-glyph.bmp", bmp8(copy_glyph)
    yield "copy-glyph@2x.png", png(clear_background(render(copy_scene, 2), GLYPH_FACE))

    dialog_scene = dialog_glyph_scene()
    dialog_glyph = render(dialog_scene, 1)
    assert dialog_glyph[-1][0][:3] == DIALOG_FACE
    yield "color-dialog-glyph.bmp", bmp24(dialog_glyph)
    yield "color-dialog-glyph@2x.png", png(clear_background(render(dialog_scene, 2), DIALOG_FACE))

    main_icon = render(figure_scene(BLACK), 1)
    yield "MAINICON.ico", ico(main_icon)

    form_scene = figure_scene(MIDNIGHT, edge_patches(main_icon))
    form_icon = render(form_scene, 1)
    yield "form-icon.ico", ico(form_icon)
    yield "form-icon.png", png(form_icon)
    yield "form-icon@2x.png", png(render(form_scene, 2, SUPERSAMPLE))

    main_scene = figure_scene(BLACK)
    for size in HICOLOR_SIZES:
        yield "tintara-%d.png" % size, png(render(main_scene, size / 32, SUPERSAMPLE))


def main():
    for name, data in pictures():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data)
        print("%-28s %6d bytes" % (name, len(data)))


if __name__ == "__main__":
    main()
