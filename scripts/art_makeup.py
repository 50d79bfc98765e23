"""The makeup table: its backdrop, the three face areas in every colour, the brushes, the tool
and colour panels, and the scene itself (scenes/makeup.json), which is written here because its
palettes, materials and paint targets all come from the colour lists and shapes below.

The face areas are drawn in character space on the shared layout (100 px per unit, y down, the
neck base at the origin), so one set fits all four characters. Each area image is also a texture
and a material (data-material): the area's paint canvas starts transparent and reveals the image
under the finger. The area's target is computed from the rasterised shape: painting about four
fifths of its opaque pixels completes it.
"""
import math
import os
import struct
import subprocess
import tempfile
import zlib

import make_art as A

f = A.f

# The share of an area's shape that a child paints before it counts as done.
DONE_SHARE = 0.8

# Tool index order: 0 blush, 1 lipstick, 2 eyelashes; colour index order within each list.
BLUSH = [("pink", "#ff86b0"), ("peach", "#ffa47e"), ("coral", "#ff6f6f"), ("rose", "#e4579a"),
         ("lilac", "#b68aff"), ("gold", "#ffbf4a")]
LIPSTICK = [("red", "#e8304a"), ("pink", "#ff58a6"), ("coral", "#ff7a4f"), ("berry", "#a8285f"),
            ("purple", "#9a4fd8"), ("peach", "#f0906c")]
LASHES = [("black", "#2e1c36"), ("brown", "#7a4526"), ("blue", "#2f76e0"), ("purple", "#8a45d8"),
          ("pink", "#f2489a"), ("teal", "#10a99a")]

# Where the four figures stand and how much bigger than on the layout: a close-up of the face.
FIGURE_AT = (0.0, -2.2)
FIGURE_SCALE = 1.8

LX, LY = A.LIPS_C[0], A.LIPS_C[1] + 5
AREAS = A.FACE_AREAS
# Where the hint points while a brush is held: on the area, clear of the nose.
PAINT_HERE = {"lips": (LX, LY), "cheeks": A.CHEEKS[0], "lashes": (A.EYES[0][0], A.EYES[0][1] - 24)}


# ---------------------------------------------------------------- face areas


def soft(gid, deviation):
    return ('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (gid, f(deviation)))


def lips_art(colour):
    # Both lips over the layout's smiling mouth, the upper one with a cupid's bow, the open
    # smile darker between them.
    lips = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(LX - 38), f(LY - 12), f(LX - 20), f(LY - 25), f(LX), f(LY - 16), f(LX + 20), f(LY - 25),
        f(LX + 38), f(LY - 12), f(LX + 32), f(LY + 15), f(LX), f(LY + 18), f(LX - 32), f(LY + 15),
        f(LX - 38), f(LY - 12)))
    smile = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(LX - 31), f(LY - 9), f(LX), f(LY - 1), f(LX + 31), f(LY - 9),
        f(LX + 22), f(LY + 6), f(LX), f(LY + 7), f(LX - 22), f(LY + 6), f(LX - 31), f(LY - 9))
    return ('<g filter="url(#soft)">%s</g>' % A.path(lips, colour, colour, 7, ' opacity="0.4"')
            + A.path(lips, colour, A.PLUM, 5)
            + A.path(smile, A.shade(colour, 0.5), A.PLUM, 3)
            + A.ellipse(LX - 11, LY + 11, 9, 3.2, A.WHITE, None, 0, ' opacity="0.8"')
            + A.circle(LX + 12, LY + 11, 2.4, A.WHITE, None, 0, ' opacity="0.9"')
            + A.path("M%s %s Q%s %s %s %s" % (f(LX - 26), f(LY - 14), f(LX - 20), f(LY - 19),
                                              f(LX - 12), f(LY - 18)),
                     "none", A.WHITE, 2.6, ' opacity="0.8"'))


def cheeks_art(colour):
    art = ""
    for cx, cy in A.CHEEKS:
        side = 1 if cx > 0 else -1
        art += A.ellipse(cx, cy, 36, 23, "url(#blush)", None, 0)
        for k in (-11, 0, 11):  # the little strokes of a cartoon blush
            art += A.path("M%s %s L%s %s" % (f(cx + k - 4), f(cy + 6), f(cx + k + 4), f(cy - 6)),
                          "none", A.shade(colour, 0.18), 3.2, ' opacity="0.75"')
        art += A.sparkle(cx + side * 19, cy - 12, 6.5, A.WHITE, None, 0)
        art += A.circle(cx - side * 17, cy - 10, 2.2, A.WHITE, None, 0, ' opacity="0.9"')
    return art


def blush_defs(colour):
    return ('<radialGradient id="blush"><stop offset="0" stop-color="%s" stop-opacity="0.95"/>'
            '<stop offset="0.55" stop-color="%s" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (colour, colour, colour))


def lash_arc(cx, cy, t):
    """Point and outward normal of the upper lid arc of the eye at (cx, cy), t in 0..1."""
    p0, p1, p2 = (cx - 40, cy - 4), (cx, cy - 56), (cx + 40, cy - 4)
    x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
    y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
    dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
    dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
    n = math.hypot(dx, dy)
    return (x, y), (dy / n, -dx / n)


def lashes_art(colour):
    art = ""
    for cx, cy in A.EYES:
        side = 1 if cx > 0 else -1
        lid = "M%s %s Q%s %s %s %s" % (f(cx - 42), f(cy - 3), f(cx), f(cy - 57), f(cx + 42),
                                       f(cy - 3))
        halo = A.path(lid, "none", A.light(colour, 0.3), 16, ' opacity="0.25"')
        spikes_under, spikes_over = "", ""
        for i in range(6):
            t = 0.12 + i * 0.16
            if side < 0:
                t = 1 - t
            (x, y), (nx, ny) = lash_arc(cx, cy, t)
            outward = t if side > 0 else 1 - t  # longer and more swept towards the outer corner
            length = 10 + 12 * outward
            tip = (x + nx * length + side * 6 * outward, y + ny * length - 2)
            bend = (x + nx * length * 0.6, y + ny * length * 0.6)
            d = "M%s %s Q%s %s %s %s" % (f(x), f(y), f(bend[0]), f(bend[1]), f(tip[0]), f(tip[1]))
            spikes_under += A.path(d, "none", A.PLUM, 8.5)
            spikes_over += A.path(d, "none", colour, 4.5)
        shine = "M%s %s Q%s %s %s %s" % (f(cx - 20), f(cy - 22), f(cx - 4), f(cy - 33), f(cx + 12),
                                         f(cy - 30))
        art += ('<g filter="url(#soft)">%s</g>' % halo + spikes_under
                + A.path(lid, "none", A.PLUM, 15) + spikes_over + A.path(lid, "none", colour, 8.5)
                + A.path(shine, "none", A.WHITE, 2.6, ' opacity="0.85"'))
    return art


def area_art(area, colour):
    if area == "lips":
        return lips_art(colour), soft("soft", 1.6)
    if area == "cheeks":
        return cheeks_art(colour), blush_defs(colour)
    return lashes_art(colour), soft("soft", 2.0)


def write_area(area, name, colour):
    art, defs = area_art(area, colour)
    box = AREAS[area]["box"]
    centre = (box[0] + box[2] / 2, box[1] + box[3] / 2)
    # The area's canvas reads the picture as its material's texture.
    return A.write("makeup/%s_%s" % (area, name), box, art, centre, defs=defs, material=True)


# ---------------------------------------------------------------- paint targets


def png_alpha(path):
    """The A bytes of an 8-bit RGBA PNG (what rsvg-convert writes), row by row."""
    with open(path, "rb") as fh:
        data = fh.read()
    pos, chunks, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype == 6 and interlace == 0, path
            size = (w, h)
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    w, h = size
    raw, stride, prev, alphas = zlib.decompress(chunks), w * 4, bytearray(w * 4), []
    for y in range(h):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up, corner = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        alphas.append(bytes(row[3::4]))
        prev = row
    return w, h, alphas


def opaque_share(svg):
    """The share of the rasterised image's pixels (2x, as the build makes them) that are not
    wholly transparent: the part of the canvas that painting can reveal."""
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "area.png")
        subprocess.run(["rsvg-convert", "--zoom", "2", "--output", png, svg], check=True)
        w, h, rows = png_alpha(png)
    opaque = sum(len(r) - r.count(0) for r in rows)
    return opaque, w * h


def target_for(opaque, total):
    """The coverage value (see the canvas: (transparent - others) / pixels x 100) once
    DONE_SHARE of the opaque pixels are revealed, rounded down to a hundredth so that exactly
    that share reaches it."""
    value = (total - 2 * DONE_SHARE * opaque) / total * 100
    return math.floor(value * 100) / 100


# ---------------------------------------------------------------- brushes (world art)


def blush_brush():
    # Drawn upright, head on the origin, then leaned so the handle runs to the lower left.
    head = A.path("M-30 8 Q-34 -40 0 -52 Q34 -40 30 8 Z", "#ffc2da")
    tips = A.path("M-30 -12 Q-30 -42 0 -52 Q30 -42 30 -12 Q0 -26 -30 -12 Z", "#ff8fbf", None, 0)
    ferrule = A.rect(-24, 6, 48, 30, 8, "#ffd86b") + A.rect(-16, 12, 8, 18, 4, A.WHITE, None, 0,
                                                            ' opacity="0.6"')
    handle = A.path("M-15 36 L-11 150 Q0 160 11 150 L15 36 Z", "#b98cff")
    shine = A.path("M-6 48 L-4 138", "none", A.WHITE, 5, ' opacity="0.55"')
    fluff = A.path("M-14 -30 Q-8 -40 2 -42", "none", A.WHITE, 5, ' opacity="0.7"')
    return '<g transform="rotate(35) translate(0 22)">%s</g>' % (
        handle + shine + ferrule + head + tips + fluff)


def lipstick_brush(colour):
    bullet = A.path("M-17 -14 L-17 -44 Q-10 -62 17 -66 L17 -14 Z", colour)
    gloss = A.path("M-9 -20 L-9 -44 Q-6 -52 4 -56", "none", A.WHITE, 5, ' opacity="0.7"')
    inner = A.rect(-22, -16, 44, 24, 5, "#e6e9f4") + A.rect(-14, -12, 6, 16, 3, A.WHITE, None, 0)
    case = A.rect(-27, 8, 54, 92, 10, "#ffd24a") + A.rect(-27, 54, 54, 10, 0, A.shade("#ffd24a", 0.2),
                                                          None, 0)
    case += A.rect(-18, 16, 9, 76, 4, A.WHITE, None, 0, ' opacity="0.55"')
    case += A.path(A.heart_path(8, 80, 8), colour, A.PLUM, 3)
    return '<g transform="rotate(35) translate(0 40)">%s</g>' % (case + inner + bullet + gloss)


def mascara_brush():
    bristles = ""
    for i in range(9):
        y = -52 + i * 7
        w = 15 - abs(i - 4) * 1.6
        bristles += A.path("M%s %s L%s %s" % (f(-w), f(y - 3), f(w), f(y + 3)), "none", "#2e1c36",
                           4.5)
    stick = A.rect(-3.5, -56, 7, 130, 3, "#c9c3d8", A.PLUM, 4)
    cap = A.rect(-17, 70, 34, 100, 12, "#c77dff") + A.rect(-9, 80, 7, 80, 3, A.WHITE, None, 0,
                                                           ' opacity="0.55"')
    cap += A.rect(-19, 64, 38, 16, 6, "#ffd24a")
    cap += A.sparkle(5, 125, 9, A.WHITE, None, 0)
    return '<g transform="rotate(35) translate(0 24)">%s</g>' % (stick + bristles + cap)


BRUSH_BOX = (-140, -60, 190, 240)  # the leaned brush, the middle of its head on the origin


# ---------------------------------------------------------------- UI (UI units)


def tool_button_art(kind):
    art = A.round_button(130, 130, 118, {"blush": "#ffb3d1", "lipstick": "#ff9ac0",
                                         "lashes": "#c9a8ff"}[kind])
    inner = {"blush": blush_brush(), "lipstick": lipstick_brush("#e8304a"),
             "lashes": mascara_brush()}[kind]
    art += '<g transform="translate(158 92) scale(0.78)">%s</g>' % inner
    if kind == "blush":  # a compact beside the brush
        art += (A.circle(180, 176, 30, "#ffe08a", A.PLUM, 6) + A.circle(180, 176, 21, "#ff86b0", None)
                + A.sparkle(173, 169, 7, A.WHITE, None, 0))
    if kind == "lashes":  # the lashes it paints
        art += A.path("M146 190 Q180 160 214 190", "none", A.PLUM, 8)
        for k in range(5):
            x = 152 + k * 14
            art += A.path("M%s %s l%s -14" % (f(x), f(184 - 9 * math.sin(k / 4 * math.pi)),
                                              f(-4 + k * 2)), "none", A.PLUM, 5.5)
    return art


def compact_art(colour):
    return (A.circle(86, 92, 76, "#3a1f3d", None, 0, ' opacity="0.18"')
            + A.circle(82, 82, 76, "#ffd86b", A.PLUM, A.UI_INK)
            + A.circle(82, 82, 58, colour, A.PLUM, 5)
            + A.path(A.heart_path(82, 84, 22), A.light(colour, 0.3), None, 0, ' opacity="0.8"')
            + A.path("M42 62 Q56 36 86 32", "none", A.WHITE, 9, ' opacity="0.7"')
            + A.sparkle(118, 50, 11, A.WHITE, None, 0))


def plate_art():
    return (A.circle(86, 92, 78, "#3a1f3d", None, 0, ' opacity="0.18"')
            + A.circle(82, 82, 78, "#fff4fa", A.PLUM, A.UI_INK)
            + A.circle(82, 82, 62, "#ffe1ef", None, 0))


def lash_swatch_art(colour):
    art = plate_art()
    art += A.path("M32 100 Q82 44 132 100", "none", A.PLUM, 16)
    art += A.path("M32 100 Q82 44 132 100", "none", colour, 8)
    for k in range(6):
        t = k / 5
        x = 40 + t * 84
        y = 100 - 52 * 4 * t * (1 - t) * 0.72
        art += A.path("M%s %s l%s %s" % (f(x), f(y), f((t - 0.5) * 24), f(-20 - 6 * abs(t - 0.5))),
                      "none", A.PLUM, 9)
        art += A.path("M%s %s l%s %s" % (f(x), f(y), f((t - 0.5) * 24), f(-20 - 6 * abs(t - 0.5))),
                      "none", colour, 4)
    art += A.path("M44 108 Q82 128 120 108", "none", A.PLUM, 6)
    return art


def panel_art():
    w, h = 1040, 250
    art = A.rect(8, 14, w - 16, h - 16, 70, "#3a1f3d", None, 0, ' opacity="0.18"')
    art += A.rect(4, 4, w - 16, h - 16, 70, "#fff0f7", A.PLUM, A.UI_INK * 1.3)
    art += A.rect(30, 28, w - 68, h - 64, 50, "#ffe0ee", None, 0)
    for i in range(9):
        x = 70 + i * 112
        art += A.path(A.heart_path(x, 226 if i % 2 else 24, 9), "#ffb3d1", None, 0)
    return art


def back_button_art():
    art = A.round_button(100, 100, 88, "#6fc9ff")
    d = "M128 128 Q146 80 106 64 Q76 54 60 78"
    art += A.path(d, "none", A.PLUM, 30) + A.path(d, "none", A.WHITE, 17)
    head = "M38 66 L76 60 L64 96 Z"
    art += A.path(head, A.WHITE, A.PLUM, 8)
    return art + A.sparkle(160, 36, 16)


# ---------------------------------------------------------------- backdrop (world, 100 px/unit)

TABLE_Y = 420  # the table top's front edge, SVG y (world y -4.2)


def wallpaper(x0, x1, y0, y1):
    """Stripes, hearts and dots on one grid for both backdrops, so that they meet seamlessly."""
    art = A.rect(x0, y0, x1 - x0, y1 - y0, 0, "url(#wall)", None, 0)
    for x in range(x0 // 80 * 80, x1, 80):
        art += A.rect(x, y0, 34, y1 - y0, 0, "#ffffff", None, 0, ' opacity="0.28"')
    for i in range(x0 // 160, x1 // 160 + 1):
        for j in range(y0 // 180, y1 // 180 + 1):
            x, y = 57 + i * 160, 40 + j * 180
            if y > TABLE_Y:
                continue
            if (i + j) % 2:
                art += A.path(A.heart_path(x, y, 11), "#ffb6d6", None, 0, ' opacity="0.8"')
            else:
                art += A.circle(x, y, 6, "#d8b8ff", None, 0, ' opacity="0.8"')
    return art


def table(x0, x1, bottom):
    """The counter along the whole wall, drawers on a grid of 340 around x = 0."""
    top = A.rect(x0, TABLE_Y - 44, x1 - x0, 56, 22, "#f59cc4")
    top += A.rect(x0 + 14, TABLE_Y - 38, x1 - x0 - 28, 14, 7, A.WHITE, None, 0, ' opacity="0.45"')
    art = A.rect(x0 + 30, TABLE_Y + 12, x1 - x0 - 60, bottom - TABLE_Y, 26, "#ffc1dc")
    for k in range(x0 // 340, x1 // 340 + 1):
        x = k * 340
        art += A.rect(x - 150, TABLE_Y + 50, 300, 170, 24, "#ffd6e8")
        art += A.path(A.heart_path(x, TABLE_Y + 132, 16), "#ff7fb6", A.PLUM, 4)
        art += A.rect(x - 150, TABLE_Y + 260, 300, 170, 24, "#ffd6e8")
        art += A.circle(x, TABLE_Y + 345, 14, "#ffd86b")
    return art + top


def mirror():
    cx, cy, rx, ry = 0, -150, 430, 520
    art = A.ellipse(cx + 10, cy + 16, rx + 42, ry + 42, "#3a1f3d", None, 0, ' opacity="0.15"')
    art += A.ellipse(cx, cy, rx + 42, ry + 42, "#ffd86b", A.PLUM, 8)
    art += A.ellipse(cx, cy, rx + 20, ry + 20, "#ffb3d1", A.PLUM, 5)
    art += A.ellipse(cx, cy, rx, ry, "url(#glass)", A.PLUM, 6)
    for off, w in ((-180, 70), (-60, 34)):
        art += ('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="#ffffff" opacity="0.45"/>' % (
            f(cx - 300 + off), f(cy + 300), f(cx - 300 + off + w), f(cy + 300),
            f(cx + 60 + off + w), f(cy - 380), f(cx + 60 + off), f(cy - 380)))
    for i in range(16):
        a = math.radians(i * 360 / 16 - 90)
        x, y = cx + (rx + 31) * math.cos(a), cy + (ry + 31) * math.sin(a)
        if y > TABLE_Y - 60:
            continue
        art += A.circle(x, y, 34, "#fff7c8", None, 0, ' opacity="0.55"')
        art += A.circle(x, y, 21, "#fffbe3", A.PLUM, 5)
        art += A.circle(x - 6, y - 6, 6, A.WHITE, None, 0)
    return art


def props():
    art = ""
    # A jar of brushes on the left, perfume bottles on the right, a flower pot at the far right.
    for dx, col in ((-30, "#ff8fbf"), (0, "#b98cff"), (30, "#6fc9ff")):
        art += A.rect(-418 + dx * 0.9 - 5, 250, 10, 130, 5, col, A.PLUM, 4)
        art += A.ellipse(-418 + dx * 0.9, 246, 14, 22, A.light(col, 0.4), A.PLUM, 4)
    art += A.rect(-470, 310, 104, 100, 26, "#c8f0ff", A.PLUM, 6)
    art += A.rect(-458, 322, 18, 70, 8, A.WHITE, None, 0, ' opacity="0.6"')
    for x, h, col in ((330, 120, "#ffb3d6"), (410, 90, "#b9f0c0")):
        art += A.rect(x - 30, TABLE_Y - 44 - h, 60, h, 20, col)
        art += A.rect(x - 12, TABLE_Y - 44 - h - 26, 24, 30, 6, "#ffd23f")
        art += A.rect(x - 20, TABLE_Y - 44 - h + 14, 10, h - 34, 5, A.WHITE, None, 0,
                      ' opacity="0.55"')
        art += A.sparkle(x + 10, TABLE_Y - 44 - h / 2, 9, A.WHITE, None, 0)
    return art


def backdrop_defs():
    # In scene units, so that the near and the far backdrop shade alike where they meet.
    wall = ('<linearGradient id="wall" gradientUnits="userSpaceOnUse" x1="0" y1="-1200" x2="0" '
            'y2="%d"><stop offset="0" stop-color="#ffeaf5"/><stop offset="1" stop-color="#fdd3e8"/>'
            '</linearGradient>' % TABLE_Y)
    return wall + A.gradient("glass", "#e6f4ff", "#d6d4ff")


def backdrop_near():
    box = (-520, -920, 1040, 1840)
    return wallpaper(-520, 520, -920, 920) + mirror() + table(-700, 700, 1000) + props(), box


def backdrop_far():
    art = wallpaper(-2100, 2100, -1200, 1200)
    for x in (-1500, -900, 900, 1500):  # shelves with bottles, running on past the play area
        art += A.rect(x - 200, -180, 400, 24, 10, "#f59cc4")
        for k, col in enumerate(("#8fd3ff", "#ffb3d6", "#b9f0c0", "#d5bfff")):
            bx, h = x - 150 + k * 100, 70 + (k * 37 + x) % 50
            art += A.rect(bx - 24, -180 - h, 48, h, 16, col)
            art += A.rect(bx - 10, -180 - h - 20, 20, 22, 6, "#ffd23f")
    for x in (-1850, 1850):  # potted plants at the ends of the counter
        for ang in (-45, -15, 15, 45):
            a = math.radians(ang - 90)
            tip = (x + 170 * math.cos(a), 300 + 170 * math.sin(a))
            art += A.path("M%s 300 Q%s %s %s %s Q%s %s %s 300 Z" % (
                f(x), f(x + 120 * math.cos(a - 0.4)), f(300 + 120 * math.sin(a - 0.4)), f(tip[0]),
                f(tip[1]), f(x + 120 * math.cos(a + 0.4)), f(300 + 120 * math.sin(a + 0.4)), f(x)),
                "#6fd08c")
        art += A.path("M%s 290 L%s 290 L%s 376 L%s 376 Z" % (f(x - 70), f(x + 70), f(x + 55),
                                                           f(x - 55)), "#ff9e80")
    art += table(-2160, 2160, 1260)
    return art


# The far backdrop in four pieces around the near one (overlapping it by a few pixels), so that
# a portrait screen, which sees only the near one, draws none of them.
FAR_PIECES = [("left", (-2100, -1200, 1588, 2400)), ("right", (512, -1200, 1588, 2400)),
              ("top", (-528, -1200, 1056, 288)), ("bottom", (-528, 912, 1056, 288))]


# ---------------------------------------------------------------- the scene

TOOLS = [  # tool index: area, colours, brush id, brush sprite, tool button art
    ("cheeks", BLUSH, "blush_brush", lambda n: "makeup/blush_brush", "blush"),
    ("lips", LIPSTICK, "lipstick_brush", lambda n: "makeup/lipstick_" + n, "lipstick"),
    ("lashes", LASHES, "lash_brush", lambda n: "makeup/mascara", "lashes"),
]
AREA_IDS = {"cheeks": ("cheeks", "BlushOnFace"), "lips": ("lips", "LipstickOnlips"),
            "lashes": ("lashes", "eyelashesEyes")}
BRUSH_NAMES = {"blush_brush": "BlushOnBrush", "lipstick_brush": "LipstickBrush",
               "lash_brush": "eyelashesBrush"}
BRUSH_REST = {"blush_brush": (-4.28, -0.97), "lipstick_brush": (-4.28, 0.04),
              "lash_brush": (-4.28, -0.97)}
BRUSH_AWAY = [-25, -4.49, 0]  # MakeUpScene2::kBrushAway: beyond the widest screen
BRUSH_SCALE = 1.4  # brushes and their hints a little bigger than the layout's props
TOOL_PANEL_RAIL = 300  # above the bottom edge: the tool panel shows at local y -100 below it,
# its buttons clear of the gesture bar's margin
COLOUR_PANEL_RAIL = 874  # the colour panel shows at local y -674 below it
CHARACTER_PREFABS = ["lily", "rosa", "amara", "mei"]


def world_pt(p):
    return [round(p[0] / 100, 4), round(-p[1] / 100, 4)]


def sprite_object(oid, sprite, layer, order, position=(0, 0)):
    return {"id": oid, "position": list(position),
            "components": [{"type": "SpriteRenderer", "sprite": "sprite:" + sprite,
                            "sortingLayerName": layer, "sortingOrder": order}]}


def area_object(area, targeted):
    oid, name = AREA_IDS[area]
    a = AREAS[area]
    x, y, w, h = a["box"]
    colours = [t for t in TOOLS if t[0] == area][0][1]
    here = PAINT_HERE[area]
    centre = (x + w / 2, y + h / 2)
    return {
        "id": oid, "name": name, "layer": a["layer"],
        "position": world_pt(centre), "scale": [w / 100, h / 100, 1],
        "components": [
            {"type": "MeshFilter", "mesh": "mesh:quad"},
            {"type": "MeshRenderer", "sharedMaterial": "material:makeup/%s_%s" % (area, colours[0][0]),
             "sortingLayerName": "Character", "sortingOrder": a["order"]},
            {"type": "MeshCollider", "enabled": False},
            {"type": "PelsinMasking", "isInitialAlphaZero": True, "paintLayerMask": 1 << a["layer"],
             "paintColor": [0, 0, 0, 255], "brushSize": a["brush"]},
            {"type": "MaskingColorCompleted", "Targeted": targeted},
        ],
        "children": [{"id": oid + "_here", "name": "PaintHere",
                      "position": [round((here[0] - centre[0]) / w, 4),
                                   round(-(here[1] - centre[1]) / h, 4)]}],
    }


def ui(oid, sprite, position, size=None, button=None, raycast=True, children=None, active=True,
       name=None):
    comps = [{"type": "Image", "sprite": "sprite:" + sprite}]
    if not raycast:
        comps[0]["raycastTarget"] = False
    if size:
        comps.insert(0, {"type": "RectTransform", "size": list(size)})
    if button is not None:
        comps.append({"type": "Button", "onClick": button})
    o = {"id": oid, "name": name or oid, "position": list(position), "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def call(op, arg=None, target="@stage:MakeUpScene2"):
    c = {"target": target, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


def hint_ui(hid, active=True):
    """The pointing hand over a blinking ring, on the control it is a child of."""
    h = {"id": hid, "prefab": "prefabs/hint_ui.json", "components": [{"type": "BlinkEffect"}]}
    if not active:
        h["active"] = False
    return h


def show(target, on):
    return {"target": target, "call": "SetActive", "arg": on}


def first_swatch(area):
    return "swatch_%s_%s" % (area, [t for t in TOOLS if t[0] == area][0][1][0][0])


def palette(tool_index):
    area, colours, brush, brush_sprite, _ = TOOLS[tool_index]
    hint = "@hint_" + brush
    swatches = []
    spacing = 164
    for j, (cname, col) in enumerate(colours):
        x = (j - (len(colours) - 1) / 2) * spacing
        # the hand moves from the colours to the brush
        clicks = [call("BtnCall", j), show(hint, True), show("@colour_hint_" + area, False)]
        sid = "swatch_%s_%s" % (area, cname)
        marks = [hint_ui("colour_hint_" + area)] if j == 0 else None
        if area == "lips":  # the swatch shows the lipstick itself, which the brush takes on
            swatches.append(ui(sid + "_plate", "ui/makeup/swatch_plate", (x, 0), raycast=False,
                               children=[ui(sid, brush_sprite(cname), (6, 4), size=(150, 190),
                                            button=clicks, children=marks)]))
        else:
            swatches.append(ui(sid, "ui/makeup/swatch_%s_%s" % (area, cname), (x, 0), button=clicks,
                               children=marks))
    return {"id": "palette_" + area, "name": "Palette_" + area, "active": False,
            "children": swatches}


def scene(targets):
    frame = {"id": "frame", "prefab": "prefabs/station_frame.json", "overrides": {
        "next": {"active": False, "components": {"Button": {"onClick": [
            {"target": "@nav:NextSceneCalling", "call": "SelectAscene", "arg": 7}]}},
                 "children": [hint_ui("next_hint")]},
        "bottom": {"children": [
            {"id": "tool_rail", "name": "ToolPanelRail", "position": [0, TOOL_PANEL_RAIL],
             "children": [ui("tool_panel", "ui/makeup/panel", (0, -100), raycast=False,
                             name="ToolPanel", children=[
                                 ui("tool_%s" % t[4], "ui/makeup/tool_%s" % t[4],
                                    ((i - 1) * 300, 0), button=[call("Grid1Calling", i),
                                                                show("@tool_hint_" + t[4], False)],
                                    name="Tool_%s" % t[4],
                                    children=[hint_ui("tool_hint_" + t[4], active=False)])
                                 for i, t in enumerate(TOOLS)])]},
            {"id": "colour_rail", "name": "ColourPanelRail", "position": [0, COLOUR_PANEL_RAIL],
             "children": [ui("colour_panel", "ui/makeup/panel", (0, -1743), raycast=False,
                             name="ColourPanel", children=[palette(i) for i in range(3)])]},
        ]},
        "bottom_left": {"children": [
            ui("back", "ui/makeup/back", (140, 400), active=False, name="Gridbtn",
               button=[call("MainGridCallings")]
               + [{"target": "@hint_" + t[2], "call": "SetActive", "arg": False} for t in TOOLS],
               children=[hint_ui("back_hint")])]},
    }}
    objects = [frame]
    for piece, (x, y, w, h) in FAR_PIECES:
        objects.append(dict(sprite_object("backdrop_far_" + piece, "makeup/backdrop_far_" + piece,
                                          "Background", -10, world_pt((x + w / 2, y + h / 2))),
                            name="BackdropFar"))
    objects.append(dict(sprite_object("backdrop", "makeup/backdrop", "Background", 0),
                        name="Backdrop"))
    figures = [{"id": "figure_%s" % n, "prefab": "prefabs/character_%s.json" % n, "active": False,
                "overrides": A.WEARS_WARDROBE} for n in CHARACTER_PREFABS] + [A.wardrobe_instance()]
    objects.append({"id": "figures", "name": "Figures", "position": list(FIGURE_AT),
                    "scale": FIGURE_SCALE, "children": figures})
    objects.append({"id": "face", "name": "FaceAreas", "position": list(FIGURE_AT),
                    "scale": FIGURE_SCALE,
                    "children": [area_object(a, targets[a]) for a in ("lips", "cheeks", "lashes")]})
    for area, colours, brush, brush_sprite, _ in TOOLS:
        objects.append({
            "id": brush, "name": BRUSH_NAMES[brush], "position": BRUSH_AWAY, "scale": BRUSH_SCALE,
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprite:" + brush_sprite(colours[0][0]),
                 "sortingLayerName": "Default", "sortingOrder": 5},
                {"type": "CircleCollider2D", "radius": 0.55},
                {"type": "ToolDrag", "screenPoint": [0, 0, 10], "AllowToDrag": False,
                 "otherObject": "@%s_here" % AREA_IDS[area][0], "Indication": "@hint_" + brush},
            ]})
    for area, colours, brush, brush_sprite, _ in TOOLS:
        objects.append({"id": "hint_" + brush, "prefab": "prefabs/hint.json",
                        "name": "Hint_" + BRUSH_NAMES[brush], "active": False, "scale": BRUSH_SCALE,
                        "position": list(BRUSH_REST[brush])})
    objects.append(idle_hints())
    areas = {a: "@" + AREA_IDS[a][0] for a in AREA_IDS}
    mats = {a: ["material:makeup/%s_%s" % (a, n) for n, _ in cols] for a, cols, *_ in TOOLS}
    objects.append({"id": "stage", "name": "MakeUpScene2", "components": [{
        "type": "MakeUpScene2",
        "LipstickBrush": "@lipstick_brush", "BlushOnBrush": "@blush_brush",
        "eyelashesBrush": "@lash_brush", "LipstickOnlips": areas["lips"],
        "Grid1": "@tool_panel", "Grid2": "@colour_panel", "BlushOnFace": areas["cheeks"],
        "eyelashesEyes": areas["lashes"], "FinalBTn": "@frame/next",
        "LipstickBtn": "@tool_lipstick:Button", "BlushOnBtn": "@tool_blush:Button",
        "eyelashesBtn": "@tool_lashes:Button", "Gridbtn": "@back:Button",
        "LipsTickCollection": mats["lips"], "BlushOnCollection": mats["cheeks"],
        "eyelashesCollection": mats["lashes"],
        "CharacterCollection": ["@figure_%s" % n for n in CHARACTER_PREFABS]},
        {"type": "KeepLook", "Figures": ["@figure_%s" % n for n in CHARACTER_PREFABS],
         "FaceCanvases": [areas[a] for a in A.FACE_LAYERS]}]})
    return {"objects": objects}


def idle_hints():
    """What the hand points at again when she waits: the way on, the way back to the tools,
    the brush she has a colour for, the colours of the open palette, then a tool she has not
    tried yet."""
    steps = [{"Hint": "@next_hint", "When": "@frame/next"}, {"Hint": "@back_hint", "When": "@back"}]
    steps += [{"Hint": "@hint_" + brush, "When": "@" + brush} for _, _, brush, _, _ in TOOLS]
    steps += [{"Hint": "@colour_hint_" + area, "When": "@" + first_swatch(area)}
              for area, *_ in TOOLS]
    steps += [{"Hint": "@tool_hint_" + kind, "When": "@tool_" + kind, "Done": "@palette_" + area}
              for area, _, _, _, kind in TOOLS]
    return {"id": "hints", "name": "IdleHints", "components": [{"type": "IdleHint", "Steps": steps}]}


# ---------------------------------------------------------------- all of it


def write_all():
    targets = {}
    for area, colours, *_ in TOOLS:
        shares = set()
        for name, col in colours:
            shares.add(opaque_share(write_area(area, name, col)))
        assert len(shares) == 1, (area, "colours of one area must share one shape", shares)
        targets[area] = target_for(*shares.pop())
    A.write("makeup/blush_brush", BRUSH_BOX, blush_brush(), (0, 0))
    A.write("makeup/mascara", BRUSH_BOX, mascara_brush(), (0, 0))
    for name, col in LIPSTICK:
        A.write("makeup/lipstick_" + name, BRUSH_BOX, lipstick_brush(col), (0, 0))
    art, box = backdrop_near()
    A.write("makeup/backdrop", box, art, (0, 0), defs=backdrop_defs(), zoom=1)
    art = backdrop_far()
    for piece, (x, y, w, h) in FAR_PIECES:
        A.write("makeup/backdrop_far_" + piece, (x, y, w, h), art, (x + w / 2, y + h / 2),
                defs=backdrop_defs(), zoom=0.25)

    A.write("ui/makeup/panel", (0, 0, 1040, 250), panel_art())
    for kind in ("blush", "lipstick", "lashes"):
        A.write("ui/makeup/tool_" + kind, (0, 0, 260, 260), tool_button_art(kind))
    for name, col in BLUSH:
        A.write("ui/makeup/swatch_cheeks_" + name, (0, 0, 170, 176), compact_art(col))
    for name, col in LASHES:
        A.write("ui/makeup/swatch_lashes_" + name, (0, 0, 170, 176), lash_swatch_art(col))
    A.write("ui/makeup/swatch_plate", (0, 0, 170, 176), plate_art())
    A.write("ui/makeup/back", (0, 0, 200, 200), back_button_art())
    A.write_scene("makeup.json", scene(targets), __file__)


if __name__ == "__main__":
    write_all()
