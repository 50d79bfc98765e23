#!/usr/bin/env python3
"""Writes the game's SVG art under assets/art/ and assets/art/LAYOUT.md.

The four characters share one body and face layout, so every position lives once, here, and the
layers of all four come out of the same drawing code with different colours and hairstyles.
Run from anywhere: python3 scripts/make_art.py; then python3 scripts/make_catalogue.py.
python3 scripts/make_art.py --check writes everything into a temporary folder instead and fails
when the committed files differ from it.

Units: world art is drawn in character space, 100 SVG px per world unit, y down in SVG (the
catalogue pivots are y up). UI art is drawn in UI units of the 1080 x 1920 reference screen.
"""
import filecmp
import importlib
import json
import math
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
OUT = REPO  # where the generated files go: the repository, or a temporary folder for --check

PLUM = "#5b3a5e"
WHITE = "#ffffff"
INK = 6  # outline width of world art, px at 100 px per unit
UI_INK = 9


# ---------------------------------------------------------------- helpers


def hex_rgb(c):
    c = c.lstrip("#")
    return [int(c[i : i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    x, y = hex_rgb(a), hex_rgb(b)
    return "#" + "".join("%02x" % round(x[i] + (y[i] - x[i]) * t) for i in range(3))


def shade(c, t=0.22):
    return mix(c, "#3a1f3d", t)


def light(c, t=0.35):
    return mix(c, WHITE, t)


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def attrs(fill=None, stroke=PLUM, width=INK, extra=""):
    s = ' fill="%s"' % (fill or "none")
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke,
            f(width),
        )
    return s + extra


def circle(cx, cy, r, fill, stroke=PLUM, width=INK, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attrs(fill, stroke, width, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=PLUM, width=INK, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, width, extra))


def rect(x, y, w, h, r, fill, stroke=PLUM, width=INK, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
        f(x), f(y), f(w), f(h), f(r), attrs(fill, stroke, width, extra))


def path(d, fill, stroke=PLUM, width=INK, extra=""):
    return '<path d="%s"%s/>' % (d, attrs(fill, stroke, width, extra))


def poly_path(points, closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def outlined(shapes, fill, width=INK):
    """Draws a union of shapes with one outline: thick strokes first, the fills on top."""
    under = "".join(s.replace("FILL", PLUM).replace("STROKE", f(width * 2)) for s in shapes)
    over = "".join(s.replace("FILL", fill).replace("STROKE", "0") for s in shapes)
    return "<g>%s</g><g>%s</g>" % (under, over)


def blob_circle(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s" fill="FILL" stroke="FILL" stroke-width="STROKE"/>' % (
        f(cx), f(cy), f(r))


def blob_path(d):
    return '<path d="%s" fill="FILL" stroke="FILL" stroke-width="STROKE" stroke-linejoin="round"/>' % d


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_star(cx, cy, r_out, r_in, fill, n=5, width=INK):
    return path(poly_path(star_points(cx, cy, r_out, r_in, n)), fill, PLUM, width)


def sparkle(cx, cy, r, fill="#fff6a8", stroke=PLUM, width=INK):
    """A four-pointed twinkle with concave sides."""
    k = r * 0.28
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy), f(cx + k), f(cy + k),
        f(cx), f(cy + r), f(cx - k), f(cy + k), f(cx - r), f(cy), f(cx - k), f(cy - k),
        f(cx), f(cy - r))
    return path(d, fill, stroke, width)


def heart_path(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s "
            "C%s %s %s %s %s %s Z") % (
        f(cx), f(cy + 0.9 * s),
        f(cx - 0.2 * s), f(cy + 0.7 * s), f(cx - s), f(cy + 0.25 * s), f(cx - s), f(cy - 0.25 * s),
        f(cx - s), f(cy - 0.85 * s), f(cx - 0.2 * s), f(cy - 0.95 * s), f(cx), f(cy - 0.45 * s),
        f(cx + 0.2 * s), f(cy - 0.95 * s), f(cx + s), f(cy - 0.85 * s), f(cx + s), f(cy - 0.25 * s),
        f(cx + s), f(cy + 0.25 * s), f(cx + 0.2 * s), f(cy + 0.7 * s), f(cx), f(cy + 0.9 * s))


def gradient(gid, top, bottom, x2="0", y2="1"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, x2, y2, top, bottom))


def write(rel, box, body, pivot=None, defs="", zoom=None, size=None, material=False):
    """Writes one SVG. box is (x, y, w, h) in drawing units; pivot is a point inside it. zoom
    (world art only) rasterises at zoom x 100 px per unit instead of 200: for large flat
    backdrops, whose detail does not need the full density. size is the picture's width and
    height when they differ from the box's (art drawn in UI units but placed in the world).
    material makes the picture a texture and a material of the same name too (what a paint
    canvas reads its picture from)."""
    x, y, w, h = box
    piv = ""
    if pivot is not None:
        px = (pivot[0] - x) / w
        py = 1 - (pivot[1] - y) / h
        assert 0 <= px <= 1 and 0 <= py <= 1, (rel, px, py)
        piv = ' data-pivot="%.4f %.4f"' % (px, py)
    if zoom is not None:
        assert not rel.startswith("ui/"), rel + ": zoom is for world art"
        piv += ' data-zoom="%g"' % zoom
    if material:
        piv += ' data-material="1"'
    sw, sh = size or (w, h)
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s"%s>\n'
            % (f(sw), f(sh), f(x), f(y), f(w), f(h), piv))
    if defs:
        text += "<defs>%s</defs>\n" % defs
    text += body.replace("><", ">\n<") + "\n</svg>\n"
    return write_file("assets/art/%s.svg" % rel, text)


def write_file(rel, text):
    """Writes a generated file, rel to the repository root; returns its path."""
    out = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as fh:
        fh.write(text)
    return out


# What marks a scene or prefab as written by a script; the loader accepts it at a file's top.
GENERATED_BY = "generatedBy"


def pretty(value, indent=0, width=100):
    """JSON with short things on one line and long ones opened up, so that a diff stays small."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        return ("[\n" + ",\n".join(pad + pretty(v, indent + 1, width) for v in value) + "\n"
                + " " * indent + "]")
    return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + pretty(v, indent + 1, width)
                               for k, v in value.items()) + "\n" + " " * indent + "}"


def write_scene(rel, doc, script):
    """Writes a scene or prefab under scenes/, marked with the script to edit instead."""
    marked = {GENERATED_BY: "scripts/" + os.path.basename(script)}
    marked.update(doc)
    text = pretty(marked) + "\n"
    assert max(map(len, text.splitlines())) < 120, rel + ": lines of 120 characters or more"
    write_file("scenes/" + rel, text)


# ---------------------------------------------------------------- the shared character layout
# Character space: origin at the base of the neck, 100 px per world unit, y down.

HEAD_C = (0, -185)
HEAD_R = (150, 155)
EYES = [(-58, -185), (58, -185)]
EYES_C = (0, -185)
CHEEKS = [(-92, -122), (92, -122)]
LIPS_C = (0, -95)
NOSE_C = (0, -130)
SHIRT_C = (0, 100)
TROUSERS_C = (0, 330)
HAIR_FRONT_A = (0, -300)

BOXES = {
    "body": (-160, -55, 320, 600),
    "head": (-190, -350, 380, 330),
    "eyes": (-120, -250, 240, 125),
    "hair_back": (-240, -425, 480, 575),
    "hair_front": (-185, -375, 370, 200),
    "shirt": (-160, -10, 320, 240),
    "trousers": (-100, 180, 200, 310),
}

# The makeup areas in character space, painted at the makeup table and worn on every figure: box
# (x, y, w, h) of the quad, the sorting order on "Character" (lips and cheeks over the head,
# lashes over the eyes and under the fringe), its ray cast layer and brush radius in texture
# pixels. FACE_LAYERS is their order by the makeup table's tool index.
FACE_AREAS = {
    "lips": dict(box=(-50, -115, 100, 50), order=45, layer=8, brush=20),
    "cheeks": dict(box=(-135, -150, 270, 56), order=45, layer=9, brush=26),
    "lashes": dict(box=(-125, -254, 250, 82), order=55, layer=10, brush=22),
}
FACE_LAYERS = ["cheeks", "lips", "lashes"]

# Hair roots along both temples; strands hang down from them at rotation 0.
ROOTS_SIDE = [(-150, -275), (-160, -248), (-167, -221), (-172, -194), (-175, -167)]

HAIR_COLOURS = [  # the colour index of the hair station, the same for every character
    ("pink", "#ff7eb9"),
    ("purple", "#b77cff"),
    ("blue", "#5cb6ff"),
    ("mint", "#55dcb0"),
    ("gold", "#ffcf3f"),
    ("orange", "#ff8f45"),
]

CHARACTERS = [
    dict(name="lily", skin="#ffe2d2", hair="#ffd46e", eye="#4aa3ff", style="straight",
         shirt="#f7a8d8", shirt_art="star", trousers="#7fa8f0", shoes="#ff6fa8", strand_len=240),
    dict(name="rosa", skin="#e8b186", hair="#e0703a", eye="#3fbf7f", style="wavy",
         shirt="#8fe3c8", shirt_art="heart", trousers="#b48cf0", shoes="#ffb547", strand_len=230),
    dict(name="amara", skin="#8d5a3c", hair="#4a2e25", eye="#8a5a32", style="curly",
         shirt="#ffd95e", shirt_art="flower", trousers="#4cc6c0", shoes="#ff7e7e", strand_len=200),
    dict(name="mei", skin="#f6cfa3", hair="#33264a", eye="#5a3a2a", style="bob",
         shirt="#9fd2ff", shirt_art="rainbow", trousers="#ff9ec4", shoes="#a77cf0", strand_len=180),
]


def roots():
    left = ROOTS_SIDE
    right = [(-x, y) for x, y in ROOTS_SIDE]
    return left + right


# ---------------------------------------------------------------- character layers


def body_layer(c):
    skin, sk = c["skin"], shade(c["skin"], 0.18)
    arms = "".join(
        path("M%s 18 Q%s 130 %s 238" % (f(s * 92), f(s * 118), f(s * 116)), "none", PLUM, 50)
        + path("M%s 18 Q%s 130 %s 238" % (f(s * 92), f(s * 118), f(s * 116)), "none", skin, 38)
        for s in (-1, 1))
    hands = circle(-117, 250, 25, skin) + circle(117, 250, 25, skin)
    legs = rect(-66, 200, 56, 300, 26, skin) + rect(10, 200, 56, 300, 26, skin)
    torso = path("M-95 10 Q0 -6 95 10 Q110 120 80 240 L-80 240 Q-110 120 -95 10 Z", skin)
    neck = rect(-28, -50, 56, 70, 14, skin) + path("M-28 -10 Q0 8 28 -10", "none", sk, 8, "")
    shoes = "".join(
        path("M%s 478 Q%s 470 %s 478 Q%s 500 %s 528 Q%s 540 %s 528 Z" % (
            f(s * 10), f(s * 40), f(s * 70), f(s * 96), f(s * 96), f(s * 40), f(s * 8)),
            c["shoes"]) + ellipse(s * 58, 500, 10, 6, light(c["shoes"], 0.6), None)
        for s in (-1, 1))
    return arms + legs + torso + neck + hands + shoes


def head_layer(c):
    skin = c["skin"]
    hx, hy = HEAD_C
    ears = "".join(circle(s * 147, -178, 30, skin) + path(
        "M%s -190 Q%s -178 %s -166" % (f(s * 152), f(s * 140), f(s * 150)), "none",
        shade(skin, 0.25), 5) for s in (-1, 1))
    face = ellipse(hx, hy, HEAD_R[0], HEAD_R[1], skin)
    brows = "".join(path("M%s -258 Q%s -272 %s -262" % (f(s * 85), f(s * 58), f(s * 30)), "none",
                         shade(c["hair"], 0.35), 9) for s in (-1, 1))
    cheeks = "".join(ellipse(x, y, 27, 16, "#ff8fa8", None, 0, ' opacity="0.45"') for x, y in CHEEKS)
    nx, ny = NOSE_C
    nose = path("M%s %s Q%s %s %s %s" % (f(nx - 9), f(ny - 2), f(nx), f(ny + 6), f(nx + 9), f(ny - 2)),
                "none", shade(skin, 0.35), 6)
    lip = mix(skin, "#e2506e", 0.55)
    lx, ly = LIPS_C
    lips = path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(lx - 36), f(ly - 10), f(lx), f(ly - 2), f(lx + 36), f(ly - 10),
        f(lx + 30), f(ly + 18), f(lx), f(ly + 20), f(lx - 30), f(ly + 18), f(lx - 36), f(ly - 10)),
        lip, PLUM, 5)
    smile = path("M%s %s Q%s %s %s %s" % (f(lx - 30), f(ly - 6), f(lx), f(ly + 8), f(lx + 30),
                                          f(ly - 6)), "none", PLUM, 4)
    shine = ellipse(lx - 12, ly + 9, 8, 3.5, WHITE, None, 0, ' opacity="0.6"')
    freckles = ""
    if c["name"] == "rosa":
        freckles = "".join(circle(s * (78 + dx), -140 + dy, 3.5, shade(skin, 0.35), None)
                           for s in (-1, 1) for dx, dy in ((0, 0), (14, 6), (26, -2)))
    return ears + face + brows + cheeks + freckles + nose + lips + smile + shine


def eye(cx, cy, iris):
    lash = "M%s %s Q%s %s %s %s" % (f(cx - 40), f(cy - 4), f(cx), f(cy - 56), f(cx + 40), f(cy - 4))
    side = 1 if cx > 0 else -1
    outer = (cx + side * 36, cy - 18)
    flicks = "".join(path("M%s %s L%s %s" % (f(outer[0]), f(outer[1] + dy), f(outer[0] + side * 16),
                                              f(outer[1] + dy - 12)), "none", PLUM, 6)
                     for dy in (0, 12))
    return (ellipse(cx, cy, 36, 42, WHITE, PLUM, 5)
            + circle(cx, cy + 5, 27, iris, None)
            + circle(cx, cy + 5, 27, "none", shade(iris, 0.3), 4)
            + circle(cx, cy + 7, 14, "#2a1830", None)
            + circle(cx - 9, cy - 6, 9, WHITE, None)
            + circle(cx + 10, cy + 16, 4.5, WHITE, None)
            + path(lash, "none", PLUM, 9) + flicks)


def eyes_layer(c):
    return "".join(eye(x, y, c["eye"]) for x, y in EYES)


def eyes_closed_layer():
    out = ""
    for cx, cy in EYES:
        side = 1 if cx > 0 else -1
        out += path("M%s %s Q%s %s %s %s" % (f(cx - 34), f(cy), f(cx), f(cy + 26), f(cx + 34),
                                            f(cy)), "none", PLUM, 9)
        for k in (-18, 0, 18):
            out += path("M%s %s L%s %s" % (f(cx + k), f(cy + 12), f(cx + k * 1.3), f(cy + 26)),
                        "none", PLUM, 5)
        out += path("M%s %s L%s %s" % (f(cx + side * 34), f(cy), f(cx + side * 46), f(cy - 8)),
                    "none", PLUM, 6)
    return out


def hair_back_layer(c):
    h, style = c["hair"], c["style"]
    if style == "straight":
        shapes = [blob_path("M-165 -190 C-175 -390 175 -390 165 -190 L185 70 Q170 110 130 95 "
                            "Q0 110 -130 95 Q-170 110 -185 70 Z")]
    elif style == "wavy":
        d = ("M-165 -190 C-180 -395 180 -395 165 -190"
             " Q200 -110 175 -40 Q205 20 180 80 Q150 120 110 95")
        d += " Q0 115 -110 95 Q-150 120 -180 80 Q-205 20 -175 -40 Q-200 -110 -165 -190 Z"
        shapes = [blob_path(d)]
    elif style == "curly":
        shapes = [blob_circle(0, -200, 180)]
        for i in range(14):
            a = math.radians(-200 + i * 220 / 13)
            shapes.append(blob_circle(math.cos(a) * 178, -200 + math.sin(a) * 165, 48))
    else:  # bob
        shapes = [blob_path("M-165 -200 C-180 -390 180 -390 165 -200 L172 -40 Q150 10 100 -10 "
                            "L-100 -10 Q-150 10 -172 -40 Z")]
    art = outlined(shapes, shade(h, 0.12))
    if style == "curly":
        for i in range(10):
            a = math.radians(-190 + i * 200 / 9)
            x, y = math.cos(a) * 170, -200 + math.sin(a) * 155
            art += path("M%s %s q12 -14 22 0" % (f(x - 11), f(y)), "none", shade(h, 0.4), 5)
    return art


def hair_front_layer(c):
    h, style = c["hair"], c["style"]
    cap = "M-162 -195 C-175 -395 175 -395 162 -195"
    if style == "straight":  # a side-swept fringe
        d = cap + " Q140 -250 90 -272 Q10 -300 -60 -262 Q-110 -236 -162 -195 Z"
    elif style == "wavy":
        d = cap + (" Q150 -240 110 -262 Q80 -240 50 -268 Q20 -246 -10 -272 Q-40 -248 -70 -270"
                   " Q-100 -246 -130 -258 Q-150 -240 -162 -195 Z")
    elif style == "bob":  # blunt bangs
        d = cap + " L158 -230 Q150 -262 120 -262 L-120 -262 Q-150 -262 -158 -230 Z"
    else:
        d = None
    if d:
        art = outlined([blob_path(d)], h)
    else:  # curls over the forehead
        shapes = [blob_path(cap + " Q120 -280 0 -285 Q-120 -280 -162 -195 Z")]
        for i in range(7):
            shapes.append(blob_circle(-126 + i * 42, -272 + (8 if i % 2 else 0), 30))
        art = outlined(shapes, h)
        for i in range(7):
            x, y = -126 + i * 42, -272 + (8 if i % 2 else 0)
            art += path("M%s %s q10 -14 20 0" % (f(x - 10), f(y)), "none", shade(h, 0.35), 5)
    art += path("M-95 -302 Q-40 -332 30 -326", "none", mix(h, "#fff3e6", 0.45), 12, ' opacity="0.8"')
    return art


# A strand's picture is this long from its root at local scale 1, the comb's reach
# (MovementOFHair::kCombReach, 6.6 units): at a y scale s the strand is s x 6.6 units long, so
# the comb's stretch to the finger's distance over 6.6 puts the tip under the finger. Each
# strand is drawn as it looks at her own length and stretched to the reach; her prefab's y scale
# (strand_scale) squeezes it back.
STRAND_REACH = 660


def strand_scale(c):
    return round(c["strand_len"] / STRAND_REACH, 4)


def strand_shape(style, length):
    """Outline points of one strand, root at (0, 0), hanging down (+y): a lock that is narrow
    at the root, full below it and tapers to a soft tip, with the curve of her hair type."""
    n = 28
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        y = t * length
        if style == "straight":  # a gentle sway
            cx, half = 7 * math.sin(t * math.pi) + 6 * t ** 3, 36 * (1 - 0.82 * t ** 1.8)
        elif style == "wavy":
            cx, half = 15 * math.sin(t * 2.4 * math.pi) * (0.4 + 0.6 * t), 37 * (1 - 0.8 * t ** 1.6)
        else:  # bob: full, and curling in at the tip
            cx, half = 22 * t ** 3, 38 * (1 - 0.62 * t ** 2.4)
        half *= 0.62 + 0.38 * min(1.0, t / 0.16)  # narrow at the root, so the tops read as locks
        left.append((cx - half, y))
        right.append((cx + half, y))
    return left, right


def strand_art(style, colour, length):
    if style == "curly":  # ringlets: rings that shrink towards the tip, one outline round them
        shapes, twirls = [], ""
        count = 8
        for i in range(count):
            t = i / (count - 1)
            y = 26 + t * (length - 46)
            x = 9 * math.sin(i * 1.7)
            r = 29 - 13 * t ** 1.3
            shapes.append(blob_circle(x, y, r))
            twirls += path("M%s %s a%s %s 0 1 1 %s %s" % (f(x - r * 0.45), f(y), f(r * 0.45),
                                                        f(r * 0.45), f(r * 0.6), f(r * 0.3)),
                           "none", light(colour, 0.3), 4.5)
        shapes.insert(0, blob_circle(0, 14, 19))
        return outlined(shapes, colour) + twirls
    left, right = strand_shape(style, length)
    (lx, ly), (rx, ry) = left[-1], right[-1]
    r0 = right[0][0]
    # the tip: round, a little past the last outline points, never a spike
    d = poly_path(left, closed=False)
    d += " Q%s %s %s %s" % (f((lx + rx) / 2), f(length + 2.2 * (rx - lx)), f(rx), f(ry))
    d += " L" + " L".join("%s %s" % (f(x), f(y)) for x, y in reversed(right[:-1]))
    d += " A%s %s 0 0 0 %s %s Z" % (f(r0), f(r0 * 0.5), f(left[0][0]), f(left[0][1]))
    mid = [((l[0] + r[0]) / 2, l[1]) for l, r in zip(left, right)]
    sheen = poly_path([(x - 11, y) for x, y in mid[2 : len(mid) * 2 // 3]], closed=False)
    groove = poly_path([(x + 9, y) for x, y in mid[4 : len(mid) - 4]], closed=False)
    return (path(d, colour, PLUM, INK)
            + path(sheen, "none", light(colour, 0.5), 8, ' opacity="0.85"')
            + path(groove, "none", shade(colour, 0.3), 4.5))


def strand_box(c):
    """The stretched strand's picture box: its own box at her length, times the stretch."""
    k = STRAND_REACH / c["strand_len"]
    return (-50, -16 * k, 100, (c["strand_len"] + 40) * k)


def write_strand(rel, c, colour):
    k = STRAND_REACH / c["strand_len"]
    art = '<g transform="scale(1 %.5f)">%s</g>' % (k,
                                                 strand_art(c["style"], colour, c["strand_len"]))
    write(rel, strand_box(c), art, (0, 0), zoom=1)


def shirt_layer(c):
    col = c["shirt"]
    body = ("M-96 8 Q-60 -2 -34 0 Q0 26 34 0 Q60 -2 96 8 L150 70 L118 108 L98 92 "
            "Q104 160 86 222 Q0 234 -86 222 Q-104 160 -98 92 L-118 108 L-150 70 Z")
    art = path(body, col) + path("M-34 0 Q0 26 34 0", "none", shade(col, 0.25), 7)
    art += path("M-80 200 Q0 214 80 200", "none", shade(col, 0.15), 6)
    kind, cx, cy = c["shirt_art"], SHIRT_C[0], SHIRT_C[1] + 10
    if kind == "star":
        art += round_star(cx, cy, 34, 15, "#fff3a0", width=5)
    elif kind == "heart":
        art += path(heart_path(cx, cy, 30), "#ff6f9f", PLUM, 5)
    elif kind == "flower":
        art += "".join(circle(cx + 18 * math.cos(a), cy + 18 * math.sin(a), 13, WHITE, PLUM, 4)
                       for a in [i * math.pi * 2 / 5 for i in range(5)])
        art += circle(cx, cy, 11, "#ff9a3c", PLUM, 4)
    else:
        for i, rc in enumerate(("#ff7b9c", "#ffc54d", "#7ed98f")):
            r = 34 - i * 10
            art += path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r), f(cy + 12), f(r), f(r), f(cx + r),
                                                      f(cy + 12)), "none", rc, 9)
    return art


def trousers_layer(c):
    col = c["trousers"]
    d = ("M-84 190 Q0 200 84 190 Q92 300 76 470 Q44 482 12 470 L6 270 L-6 270 L-12 470 "
         "Q-44 482 -76 470 Q-92 300 -84 190 Z")
    art = path(d, col) + path("M-84 214 Q0 224 84 214", "none", shade(col, 0.2), 6)
    art += path("M0 216 L0 262", "none", shade(col, 0.25), 5)
    art += "".join(path("M%s 455 Q%s 462 %s 455" % (f(s * 74), f(s * 44), f(s * 14)), "none",
                        light(col, 0.4), 6) for s in (-1, 1))
    return art


def strand_placed(c, colour, rotate_out=0):
    out = ""
    for i, (x, y) in enumerate(roots()):
        side = -1 if x < 0 else 1
        rot = side * rotate_out * (i % 5) / 4
        out += '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (
            f(x), f(y), f(rot), strand_art(c["style"], colour, c["strand_len"]))
    return out


def full_figure(c):
    return (hair_back_layer(c) + body_layer(c) + trousers_layer(c) + shirt_layer(c) + head_layer(c)
            + eyes_layer(c) + hair_front_layer(c) + strand_placed(c, c["hair"], 8))


def write_character(c):
    base = "characters/%s/" % c["name"]
    write(base + "body", BOXES["body"], body_layer(c), (0, 0))
    write(base + "head", BOXES["head"], head_layer(c), HEAD_C)
    write(base + "eyes", BOXES["eyes"], eyes_layer(c), EYES_C)
    write(base + "hair_back", BOXES["hair_back"], hair_back_layer(c), HEAD_C)
    write(base + "hair_front", BOXES["hair_front"], hair_front_layer(c), HAIR_FRONT_A)
    write(base + "shirt", BOXES["shirt"], shirt_layer(c), SHIRT_C)
    write(base + "trousers", BOXES["trousers"], trousers_layer(c), TROUSERS_C)
    write_strand(base + "strand", c, c["hair"])
    for cname, col in HAIR_COLOURS:
        write_strand(base + "strand_" + cname, c, col)


# ---------------------------------------------------------------- character prefabs
# Every station builds its figures from scenes/prefabs/character_<name>.json, written here from
# the same layout. The first child is the fringe, which a placed hairband replaces.

PREFAB_LAYERS = [  # id, object name, sprite layer, place at (character space), sorting order
    ("hair_front", "HairFront", "hair_front", HAIR_FRONT_A, 60),
    ("hair_back", "HairBack", "hair_back", HEAD_C, 0),
    ("body", "Body", "body", (0, 0), 10),
    ("trousers", "Trousers", "trousers", TROUSERS_C, 20),
    ("shirt", "Shirt", "shirt", SHIRT_C, 30),
    ("head", "Head", "head", HEAD_C, 40),
    ("eyes", "Eyes", "eyes", EYES_C, 50),
]
STRAND_ORDER = 70


def world(p):
    return [round(p[0] / 100, 4), round(-p[1] / 100, 4)]


def layer_object(oid, name, sprite, at, order):
    return {"id": oid, "name": name, "position": world(at),
            "components": [{"type": "SpriteRenderer", "sprite": "sprite:" + sprite,
                            "sortingLayerName": "Character", "sortingOrder": order}]}


def face_layer_object(area):
    x, y, w, h = FACE_AREAS[area]["box"]
    return {"id": "face_" + area, "name": "Face" + area.capitalize(), "active": False,
            "position": world((x + w / 2, y + h / 2)), "scale": [w / 100, h / 100, 1],
            "components": [{"type": "MeshFilter", "mesh": "mesh:quad"},
                           {"type": "MeshRenderer", "sortingLayerName": "Character",
                            "sortingOrder": FACE_AREAS[area]["order"]}]}


def hairband_object(c):
    """The spa's hairband over the hair combed back under it, as the spa leaves it on her head."""
    return {"id": "hairband", "name": "Hairband", "active": False, "position": world((0, -295)),
            "components": [{"type": "SpriteRenderer", "sprite": "sprite:spa/hairband",
                            "sortingLayerName": "Character", "sortingOrder": 62}],
            "children": [layer_object("combed", "Combed", "spa/hair_combed_" + c["name"], (0, 0), 61)]}


def wardrobe_instance(position=(0, 0)):
    """The dress-up room's clothes (prefabs/wardrobe.json, written by art_dress.py), hidden, where
    a station's figures stand: the figures wear it once she has chosen clothes there."""
    return {"id": "wardrobe", "prefab": "prefabs/wardrobe.json", "active": False,
            "position": list(position)}


# A station's figure overrides that give her that wardrobe to wear.
WEARS_WARDROBE = {"character": {"components": {"CharacterFigure": {"Clothes": "@wardrobe:Wardrobe"}}}}


def write_character_prefab(c):
    base = "characters/%s/" % c["name"]
    children = [layer_object(oid, name, base + layer, at, order)
                for oid, name, layer, at, order in PREFAB_LAYERS]
    children += [dict(layer_object("strand%d" % i, "Strand%d" % i, base + "strand", root,
                                   STRAND_ORDER), scale=[1, strand_scale(c)])
                 for i, root in enumerate(roots())]
    children += [hairband_object(c)] + [face_layer_object(a) for a in FACE_LAYERS]
    figure = {"type": "CharacterFigure",
              "Strands": ["@strand%d" % i for i in range(len(roots()))],
              "HairColours": ["sprite:%sstrand_%s" % (base, n) for n, _ in HAIR_COLOURS],
              "Shirt": "@shirt", "Trousers": "@trousers",
              "HairFront": "@hair_front", "Hairband": "@hairband",
              "FaceLayers": ["@face_" + a for a in FACE_LAYERS]}
    prefab = {"id": "character", "name": c["name"].capitalize(), "components": [figure],
              "children": children}
    write_scene("prefabs/character_%s.json" % c["name"], prefab, __file__)


# ---------------------------------------------------------------- UI pieces (UI units)


def panel(x, y, w, h, fill, r=60, inner=None):
    art = rect(x + 8, y + 14, w, h, r, "#3a1f3d", None, 0, ' opacity="0.18"')
    art += rect(x, y, w, h, r, fill, PLUM, UI_INK * 1.3)
    if inner:
        art += rect(x + 26, y + 26, w - 52, h - 52, r - 20, inner, None, 0)
    return art


def round_button(cx, cy, r, fill):
    """A glossy round button: soft shadow, rim, face and a shine."""
    return (circle(cx + 4, cy + 10, r, "#3a1f3d", None, 0, ' opacity="0.2"')
            + circle(cx, cy, r, shade(fill, 0.12), PLUM, UI_INK)
            + circle(cx, cy - 6, r * 0.84, fill, None)
            + path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r * 0.55), f(cy - r * 0.35), f(r * 0.6),
                                                 f(r * 0.6), f(cx + r * 0.1), f(cy - r * 0.68)),
                   "none", WHITE, r * 0.1, ' opacity="0.7"'))


def tick(cx, cy, s, col=WHITE):
    d = "M%s %s L%s %s L%s %s" % (f(cx - 0.5 * s), f(cy), f(cx - 0.12 * s), f(cy + 0.38 * s),
                                  f(cx + 0.55 * s), f(cy - 0.42 * s))
    return path(d, "none", PLUM, s * 0.34) + path(d, "none", col, s * 0.2)


def cross(cx, cy, s, col=WHITE):
    d = "M%s %s L%s %s M%s %s L%s %s" % (f(cx - 0.42 * s), f(cy - 0.42 * s), f(cx + 0.42 * s),
                                         f(cy + 0.42 * s), f(cx + 0.42 * s), f(cy - 0.42 * s),
                                         f(cx - 0.42 * s), f(cy + 0.42 * s))
    return path(d, "none", PLUM, s * 0.34) + path(d, "none", col, s * 0.2)


def padlock(cx, cy, s):
    return (path("M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (
        f(cx - 0.3 * s), f(cy), f(cy - 0.3 * s), f(0.3 * s), f(0.3 * s), f(cx + 0.3 * s),
        f(cy - 0.3 * s), f(cy)), "none", PLUM, 0.2 * s)
        + path("M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (
            f(cx - 0.3 * s), f(cy), f(cy - 0.3 * s), f(0.3 * s), f(0.3 * s), f(cx + 0.3 * s),
            f(cy - 0.3 * s), f(cy)), "none", "#d9d3e6", 0.1 * s)
        + rect(cx - 0.5 * s, cy - 0.05 * s, s, 0.75 * s, 0.16 * s, "#ffc93c", PLUM, UI_INK)
        + circle(cx, cy + 0.25 * s, 0.09 * s, PLUM, None)
        + rect(cx - 0.035 * s, cy + 0.25 * s, 0.07 * s, 0.22 * s, 0.03 * s, PLUM, None))


def shield_i(cx, cy, s):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - 0.55 * s), f(cx + 0.25 * s), f(cy - 0.42 * s), f(cx + 0.45 * s),
        f(cy - 0.42 * s), f(cx + 0.48 * s), f(cy + 0.15 * s), f(cx), f(cy + 0.58 * s),
        f(cx - 0.48 * s), f(cy + 0.15 * s), f(cx - 0.45 * s), f(cy - 0.42 * s),
        f(cx - 0.25 * s), f(cy - 0.42 * s), f(cx), f(cy - 0.55 * s))
    return (path(d, "#6fb8ff", PLUM, UI_INK)
            + circle(cx, cy - 0.22 * s, 0.08 * s, WHITE, None)
            + rect(cx - 0.07 * s, cy - 0.08 * s, 0.14 * s, 0.4 * s, 0.07 * s, WHITE, None))


def bg_gradient(gid):
    return rect(0, 0, 1080, 1920, 0, "url(#%s)" % gid, None, 0)


# ---------------------------------------------------------------- backdrops for every screen shape
# A screen's background is drawn twice from one function of the area it covers, in UI units of
# the 9:16 play area (0..1080 x 0..1920, y down): once for the play area itself (UI art, full
# detail) and once for WIDE, its continuation to any screen shape from 9:21 to 21:9 (world art on
# the "Background" layer, world x -21..21 and y -12..12 at 108 UI units per world unit, drawn at
# a quarter of the resolution: flat areas and soft shapes). Each one has something that varies
# along every edge of any screen (stripes, rays, planks, pleats), so that no border of the
# picture is one flat colour. The continuation is cut into four opaque strips round the play
# area, each reaching a little under it, so that no pixel of the screen is filled twice.
PLAY = (0, 0, 1080, 1920)
WIDE = (-1728, -336, 4536, 2592)
WIDE_ZOOM = 0.25


def ui_box(x0, y0, x1, y1):
    """A box of world units (x0 < x1, y0 < y1, y up) in the play area's UI units."""
    return (540 + 108 * x0, 960 - 108 * y1, 108 * (x1 - x0), 108 * (y1 - y0))


# name: world x from..to, y from..to; the pieces meet under the play area and under each other.
BACKDROP_STRIPS = {
    "left": (-21, -4.8, -12, 12),
    "right": (4.8, 21, -12, 12),
    "top": (-5.2, 5.2, 8.6, 12),
    "bottom": (-5.2, 5.2, -12, -8.6),
}


def wall_gradient(gid, top, bottom):
    """A top-to-bottom gradient over the play area's height that keeps its end colours beyond."""
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1920">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, top, bottom))


def edges(box):
    x, y, w, h = box
    return x, y, x + w, y + h


def fill_box(box, fill):
    x0, y0, x1, y1 = edges(box)
    return rect(x0 - 10, y0 - 10, x1 - x0 + 20, y1 - y0 + 20, 0, fill, None, 0)


def write_backdrop(screen, backdrop, detail, extra, defs):
    """backdrop(box) draws what continues; detail only shows in the play area, extra only
    beside it (decoration, never anything a child needs)."""
    write("ui/%s/background" % screen, PLAY, backdrop(PLAY) + detail, defs=defs)
    wide = backdrop(WIDE) + extra
    for strip, (x0, x1, y0, y1) in BACKDROP_STRIPS.items():
        write("backdrop/%s_%s" % (screen, strip), ui_box(x0, y0, x1, y1), wide, defs=defs,
              size=(round(100 * (x1 - x0)), round(100 * (y1 - y0))), zoom=WIDE_ZOOM)


def scatter(seed, count, box=PLAY):
    """count pseudo-random points in box, each with the random number it came from."""
    x0, y0, x1, y1 = edges(box)
    w, h = int(x1 - x0), int(y1 - y0)
    x = seed
    for _ in range(count):
        x = (x * 1103515245 + 12345) % 2147483648
        yield x0 + x % w, y0 + (x // w) % h, x


def clear_of_seam(points, radius, inside, floor=1e9):
    """The points whose shapes (up to radius) lie wholly inside the play area, or wholly beside
    it, and above the floor: a shape cut by the play area's edge would show as half a shape."""
    out = []
    for x, y, k in points:
        within = radius <= x <= 1080 - radius and radius <= y <= 1920 - radius
        beside = not (-radius < x < 1080 + radius and -radius < y < 1920 + radius)
        if (within if inside else beside) and y + radius < floor:
            out.append((x, y, k))
    return out


def bokeh(seed, count, colour="#ffffff", opacity=0.35, box=PLAY, floor=1e9):
    points = clear_of_seam(scatter(seed, count, box), 120, box == PLAY, floor)
    return "".join(circle(x, y, 30 + (k // 7) % 90, colour, None, 0, ' opacity="%s"' % opacity)
                   for x, y, k in points)


def twinkles(seed, count, size=(18, 40), box=PLAY, floor=1e9):
    if box == PLAY:  # 40 units in from the edges, clear of them
        points = [p for p in scatter(seed, count, (40, 40, 1000, 1840)) if p[1] + size[1] < floor]
    else:
        points = clear_of_seam(scatter(seed, count, box), size[1], False, floor)
    return "".join(sparkle(x, y, size[0] + (k // 13) % (size[1] - size[0]), "#fff6c2", None, 0)
                   for x, y, k in points)


def rays(cx, cy, count, box, opacity):
    """Soft light rays from (cx, cy) to beyond every edge of box."""
    x0, y0, x1, y1 = edges(box)
    r = 2 * max(abs(x0 - cx), abs(x1 - cx), abs(y0 - cy), abs(y1 - cy))
    art = ""
    for i in range(0, 2 * count, 2):
        a0, a1 = (math.radians(i * 180 / count + t) for t in (0, 180 / count))
        art += path("M%s %s L%s %s L%s %s Z" % (f(cx), f(cy), f(cx + r * math.cos(a0)),
                                                f(cy + r * math.sin(a0)), f(cx + r * math.cos(a1)),
                                                f(cy + r * math.sin(a1))),
                    WHITE, None, 0, ' opacity="%s"' % opacity)
    return art


def planks(top, box, fill, seam, height=110, length=270):
    """A plank floor from y = top down past the bottom of box, outlined along its top."""
    x0, y0, x1, y1 = edges(box)
    art = rect(x0 - 20, top, x1 - x0 + 40, y1 - top + 20, 0, fill, PLUM, UI_INK)
    row, y = 0, top
    while y < y1:
        if row:
            art += path("M%s %s H%s" % (f(x0 - 10), f(y), f(x1 + 10)), "none", seam, 6)
        offset = (row * length // 2) % length
        x = x0 - (x0 - offset) % length
        while x < x1:
            art += path("M%s %s V%s" % (f(x), f(y), f(y + height)), "none", seam, 6)
            x += length
        y += height
        row += 1
    return art + path("M%s %s H%s" % (f(x0 - 10), f(top + 14), f(x1 + 10)), "none", WHITE, 10,
                      ' opacity="0.45"')


def diagonal_stripes(box, spacing=220, width=80, opacity=0.18):
    """Stripes at 45 degrees along x + y = a multiple of spacing, so that they line up in any box."""
    x0, y0, x1, y1 = edges(box)
    top, bottom = y0 - 20, y1 + 20
    art = ""
    for c in range(x0 + top - (x0 + top) % spacing, x1 + bottom + spacing, spacing):
        art += path("M%s %s L%s %s" % (f(c - bottom), f(bottom), f(c - top), f(top)), "none", WHITE,
                    width, ' opacity="%s"' % opacity)
    return art


def logo_art(cx, cy, scale=1.0):
    font = ('font-family="Comic Neue" font-weight="bold" text-anchor="middle" '
            'paint-order="stroke" stroke-linejoin="round"')
    art = ""
    for word, dy, size, col in (("Sparkle", -40, 190, "url(#logo1)"), ("Salon", 150, 170,
                                                                       "url(#logo2)")):
        y = cy + dy * scale
        s = size * scale
        art += ('<text x="%s" y="%s" font-size="%s" %s fill="#3a1f3d" opacity="0.2">%s</text>'
                % (f(cx + 6), f(y + 12), f(s), font, word))
        art += ('<text x="%s" y="%s" font-size="%s" %s fill="%s" stroke="%s" stroke-width="%s">'
                '%s</text>' % (f(cx), f(y), f(s), font, col, PLUM, f(26 * scale), word))
        art += ('<text x="%s" y="%s" font-size="%s" %s fill="none" stroke="#ffffff" '
                'stroke-width="%s" opacity="0.5" transform="translate(0 %s)">%s</text>'
                % (f(cx), f(y), f(s), font, f(3 * scale), f(-4 * scale), word))
    for sx, sy, r in ((-370, -170, 46), (380, -150, 34), (330, 190, 42), (-340, 170, 30),
                      (90, -230, 26)):
        art += sparkle(cx + sx * scale, cy + sy * scale, r * scale, "#fff17a", PLUM, 6 * scale)
    return art


LOGO_DEFS = gradient("logo1", "#ff9bd0", "#e0458f") + gradient("logo2", "#c9a2ff", "#8a55e6")


def write_splash():
    def backdrop(box):
        return fill_box(box, "url(#bg)") + rays(540, 840, 14, box, 0.2)

    write_backdrop("splash", backdrop, bokeh(7, 16) + twinkles(3, 22),
                   bokeh(9, 40, box=WIDE) + twinkles(13, 60, box=WIDE),
                   wall_gradient("bg", "#ffd6ec", "#d9c8ff"))
    write("ui/splash/logo", (0, 0, 1000, 560), logo_art(500, 280), defs=LOGO_DEFS)


def shelf(x0, y):
    """A wall shelf of bottles, its board at height y."""
    art = rect(x0, y, 260, 26, 10, "#e8a8c8", PLUM, UI_INK)
    for dx, h, col in ((30, 110, "#8fd3ff"), (90, 150, "#ffb3d6"), (155, 90, "#b9f0c0"),
                       (205, 125, "#d5bfff")):
        x = x0 + dx
        art += rect(x - 4, y - h, 44, h, 14, col, PLUM, UI_INK)
        art += rect(x + 6, y - h - 22, 24, 26, 6, "#ffd23f", PLUM, 6)
        art += rect(x + 4, y - h + 14, 10, h - 36, 5, WHITE, None, 0, ' opacity="0.5"')
    return art


def potted_plant(cx, top):
    """A plant in a pot whose rim is at height top; the pot stands 160 lower."""
    leaves = ""
    for ang in (-50, -25, 0, 25, 50):
        a = math.radians(ang - 90)
        tx, ty = cx + 150 * math.cos(a), top + 150 * math.sin(a)
        leaves += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx), f(top), f(cx + 110 * math.cos(a - 0.35)), f(top + 110 * math.sin(a - 0.35)),
            f(tx), f(ty), f(cx + 110 * math.cos(a + 0.35)), f(top + 110 * math.sin(a + 0.35)),
            f(cx), f(top)), "#6fd08c", PLUM, UI_INK)
    pot = path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - 70), f(top), f(cx + 70), f(top),
                                                  f(cx + 50), f(top + 160), f(cx - 50),
                                                  f(top + 160)), "#ff9e80", PLUM, UI_INK)
    return leaves + pot + rect(cx - 80, top - 12, 160, 34, 12, "#ffb79e", PLUM, UI_INK)


def wall_picture(cx, cy, w, h, col):
    """A framed picture: a heart on a pastel ground."""
    return (rect(cx - w / 2, cy - h / 2, w, h, 18, "#ffe9a8", PLUM, UI_INK)
            + rect(cx - w / 2 + 22, cy - h / 2 + 22, w - 44, h - 44, 8, col, None, 0)
            + path(heart_path(cx, cy, min(w, h) * 0.22), "#ff7eb0", PLUM, 6))


def wall_hearts(points):
    return "".join(path(heart_path(x, y, 26), "#ffa6c9", None, 0, ' opacity="0.7"')
                   for x, y, _ in points)


def write_menu():
    def backdrop(box):
        x0, y0, x1, y1 = edges(box)
        art = fill_box(box, "url(#bg)")
        for x in range(x0 - x0 % 120, x1, 120):  # wallpaper stripes, in step with the play area's
            art += rect(x, y0 - 10, 60, 1510 - y0, 0, WHITE, None, 0, ' opacity="0.35"')
        return art + planks(1480, box, "#c9a0dc", "#b58bcc")

    detail = (shelf(40, 1100) + potted_plant(930, 1330) + twinkles(11, 12)
              + wall_hearts(((120, 300, 0), (960, 420, 0), (180, 1200, 0), (900, 1300, 0),
                             (540, 180, 0))))
    extra = (shelf(-1300, 1000) + shelf(2100, 1100) + potted_plant(-420, 1330)
             + potted_plant(1560, 1330) + wall_picture(-800, 640, 300, 240, "#c7e6ff")
             + wall_picture(1880, 560, 260, 320, "#d5f5d0")
             + wall_hearts(clear_of_seam(scatter(23, 60, WIDE), 30, False, 1450))
             + twinkles(29, 70, box=WIDE))
    write_backdrop("menu", backdrop, detail, extra, wall_gradient("bg", "#ffe3f1", "#ffd0e4"))

    cloud = [blob_circle(x, y, r) for x, y, r in (
        (200, 300, 150), (380, 220, 170), (600, 210, 170), (800, 300, 150), (500, 400, 190),
        (280, 420, 130), (720, 420, 130))]
    title = outlined(cloud, "#fff4fa", UI_INK * 0.8)
    title += logo_art(500, 310, 0.95)
    write("ui/menu/title", (0, 0, 1000, 640), title, defs=LOGO_DEFS)

    play = round_button(200, 200, 170, "#5fd98a")
    play += path("M160 120 Q150 110 165 105 L290 185 Q305 200 290 215 L165 295 Q150 290 160 280 Z",
                 WHITE, PLUM, UI_INK * 1.2)
    write("ui/menu/play", (0, 0, 400, 400), play)

    write("ui/menu/rate", (0, 0, 200, 200),
          round_button(100, 100, 85, "#ffb3d6") + round_star(100, 104, 62, 28, "#ffd23f", width=8))
    write("ui/menu/privacy", (0, 0, 200, 200),
          round_button(100, 100, 85, "#c7e6ff") + shield_i(100, 102, 120))
    # The sound switch: a speaker with its sound waves, or with a cross for no sound.
    cone = "M52 82 L78 82 L110 54 L110 146 L78 118 L52 118 Z"
    waves = (path("M128 78 Q144 100 128 122", "none", PLUM, 10)
             + path("M142 62 Q170 100 142 138", "none", PLUM, 10))
    no_sound = (path("M130 78 L166 122", "none", "#e0458f", 12)
             + path("M166 78 L130 122", "none", "#e0458f", 12))
    for name, mark in (("sound_on", waves), ("sound_off", no_sound)):
        write("ui/menu/" + name, (0, 0, 200, 200),
              round_button(100, 100, 85, "#c9f2dc") + path(cone, WHITE, PLUM, 8) + mark)
    write("ui/menu/grown_up", (0, 0, 240, 240),
          round_button(120, 120, 105, "#d8c4ff") + padlock(120, 125, 120))

    box = panel(10, 10, 840, 640, "#fff0f7", 70, "#ffe1ef")
    # a door standing open with an arrow going out: "leave the game?", above the two choices
    box += rect(300, 60, 140, 230, 20, "#c98a5a", PLUM, UI_INK)
    box += path("M328 74 L420 52 L420 310 L328 282 Z", "#a8693f", PLUM, UI_INK)
    box += circle(405, 180, 10, "#ffd23f", PLUM, 5)
    box += path("M470 175 L580 175", "none", PLUM, 40) + path("M470 175 L580 175", "none",
                                                               "#ff8fb8", 22)
    box += path("M565 130 L625 175 L565 220 Z", "#ff8fb8", PLUM, UI_INK)
    write("ui/menu/exit_box", (0, 0, 860, 670), box)

    # Staying is the big bright choice (a play arrow with a heart: "go on playing"), leaving the
    # small quiet one (a little open door): a child who taps whatever is biggest keeps playing.
    stay = round_button(170, 170, 150, "#4fd07a")
    stay += path("M135 95 L250 170 L135 245 Z", WHITE, PLUM, UI_INK * 1.2)
    stay += path(heart_path(262, 72, 34), "#ff6f9f", PLUM, UI_INK * 0.7) + sparkle(60, 60, 22)
    write("ui/menu/stay", (0, 0, 340, 340), stay)
    leave = round_button(85, 85, 72, "#d9d2e3")
    leave += rect(58, 42, 54, 84, 8, "#b9a6c9", PLUM, 6)
    leave += path("M68 50 L104 42 L104 126 L68 118 Z", "#8e7aa3", PLUM, 6)
    leave += circle(96, 86, 5, "#fff3c4", None)
    write("ui/menu/leave", (0, 0, 170, 170), leave)
    write("ui/menu/close", (0, 0, 170, 170), round_button(85, 85, 72, "#ff8fb8") + cross(85, 83, 80))

    # The notice's scroll affordance: a track with a thumb beside the text, and a fade where the
    # text is cut off (turned round for the top edge).
    write("ui/menu/scroll_track", (0, 0, 28, 1000), rect(2, 2, 24, 996, 12, "#eef3fb", None, 0))
    write("ui/menu/scroll_thumb", (0, 0, 36, 200), rect(4, 4, 28, 192, 14, "#ff8fc4", PLUM, 6))
    write("ui/menu/scroll_fade", (0, 0, 860, 140), rect(0, 0, 860, 140, 0, "url(#fade)", None, 0),
          defs='<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
               'stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#ffffff"/>'
               '</linearGradient>')

    pp = panel(10, 10, 920, 1380, "#ffffff", 70)
    pp += path("M10 210 V80 A70 70 0 0 1 80 10 H860 A70 70 0 0 1 930 80 V210 Z", "#c7e6ff", PLUM,
               UI_INK * 1.3) + shield_i(470, 112, 150)
    write("ui/menu/privacy_panel", (0, 0, 940, 1400), pp)

    gate = panel(10, 10, 840, 700, "#f3ecff", 70, "#e9defe")
    gate += padlock(330, 210, 150)
    # a finger holding down, and the hold time as a little clock
    gate += circle(540, 200, 70, WHITE, PLUM, UI_INK) + path("M540 200 L540 150 M540 200 L580 220",
                                                             "none", PLUM, 10)
    write("ui/menu/gate_panel", (0, 0, 860, 720), gate)


def hair_dryer(cx, cy, s, col="#ff8fc4"):
    return (rect(cx - 0.05 * s, cy + 0.05 * s, 0.22 * s, 0.55 * s, 0.09 * s, shade(col, 0.1), PLUM, UI_INK)
            + rect(cx - 0.55 * s, cy - 0.3 * s, 0.85 * s, 0.46 * s, 0.23 * s, col, PLUM, UI_INK)
            + ellipse(cx + 0.3 * s, cy - 0.07 * s, 0.12 * s, 0.2 * s, shade(col, 0.2), PLUM, UI_INK)
            + circle(cx - 0.28 * s, cy - 0.07 * s, 0.1 * s, light(col, 0.6), PLUM, 6)
            + "".join(path("M%s %s q%s %s %s 0" % (f(cx + 0.5 * s), f(cy + dy * s), f(0.08 * s),
                                                    f(-0.06 * s), f(0.18 * s)), "none", PLUM, 8)
                      for dy in (-0.2, -0.07, 0.06)))


def comb(cx, cy, s, col="#6fc9ff"):
    art = rect(cx - 0.5 * s, cy - 0.16 * s, s, 0.18 * s, 0.08 * s, col, PLUM, UI_INK)
    for i in range(9):
        x = cx - 0.44 * s + i * 0.11 * s
        art += rect(x - 0.03 * s, cy - 0.02 * s, 0.06 * s, 0.26 * s, 0.03 * s, col, PLUM, 5)
    return art


def pointing_hand(cx, cy, s):
    skin = "#ffdcc4"
    return (rect(cx - 0.1 * s, cy - 0.5 * s, 0.2 * s, 0.55 * s, 0.1 * s, skin, PLUM, UI_INK)
            + path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                f(cx - 0.28 * s), f(cy - 0.05 * s), f(cx - 0.32 * s), f(cy + 0.45 * s),
                f(cx + 0.02 * s), f(cy + 0.48 * s), f(cx + 0.2 * s), f(cy + 0.46 * s),
                f(cx + 0.38 * s), f(cy + 0.3 * s), f(cx + 0.3 * s), f(cy - 0.1 * s)),
                skin, PLUM, UI_INK)
            + "".join(path("M%s %s q%s %s %s %s" % (f(cx + dx * s), f(cy - 0.02 * s), f(0.05 * s),
                                                     f(-0.02 * s), f(0.1 * s), f(0.02 * s)), "none",
                           PLUM, 6) for dx in (-0.2, -0.06, 0.08))
            + ellipse(cx, cy - 0.42 * s, 0.06 * s, 0.05 * s, "#fff0f6", None))


def bubbles(points):
    return "".join(circle(x, y, r, "#ffffff", "#9fc4ee", 5, ' opacity="0.6"') for x, y, r in points)


def write_loading():
    def backdrop(box):
        return fill_box(box, "url(#bg)") + diagonal_stripes(box)

    detail = bokeh(21, 14) + twinkles(5, 10) + bubbles(
        ((160, 300, 50), (880, 500, 38), (240, 1500, 44), (860, 1650, 60)))
    extra = (bokeh(25, 40, box=WIDE) + twinkles(7, 50, box=WIDE)
             + bubbles((x, y, 30 + (k // 5) % 40)
                       for x, y, k in clear_of_seam(scatter(41, 60, WIDE), 70, False)))
    write_backdrop("loading", backdrop, detail, extra, wall_gradient("bg", "#d6f5ff", "#e8dcff"))

    frame = rect(14, 18, 880, 130, 65, "#3a1f3d", None, 0, ' opacity="0.18"')
    frame += rect(10, 10, 880, 130, 65, "#ffffff", PLUM, UI_INK * 1.3)
    frame += rect(34, 34, 832, 82, 41, "#efe6f7", None, 0)  # the fill's place: centred
    write("ui/loading/bar_frame", (0, 0, 900, 150), frame)
    write("ui/loading/bar_fill", (0, 0, 832, 82),
          rect(0, 0, 832, 82, 41, "url(#fill)", None, 0)
          + rect(24, 12, 784, 16, 8, "#ffffff", None, 0, ' opacity="0.55"'),
          defs=gradient("fill", "#ff9fd2", "#e35fa6"))

    write("ui/loading/label", (0, 0, 360, 360),
          circle(180, 180, 160, "#fff3fa", PLUM, UI_INK) + hair_dryer(150, 175, 250)
          + sparkle(300, 110, 26) + sparkle(300, 250, 18))
    online = circle(180, 180, 160, "#eef8ff", PLUM, UI_INK) + comb(180, 230, 220, "#ffb347")
    for i, r in enumerate((40, 75, 110)):
        online += path("M%s 150 A%s %s 0 0 1 %s 150" % (f(180 - r), f(r), f(r), f(180 + r)), "none",
                       "#5cb6ff", 18) if i else circle(180, 150, 16, "#5cb6ff", None)
    write("ui/loading/label_online", (0, 0, 360, 360), online)

    tap = "".join(circle(170, 150, r, "none", "#ff8fc4", 10, ' opacity="%s"' % o)
                  for r, o in ((60, 0.9), (100, 0.6), (140, 0.3)))
    tap += pointing_hand(190, 290, 260)
    write("ui/loading/tap_prompt", (0, 0, 380, 440), tap)
    write("ui/loading/hand", (0, 0, 280, 320), pointing_hand(140, 160, 260))


def scissors(cx, cy, s):
    art = ""
    for sgn in (-1, 1):
        art += path("M%s %s L%s %s" % (f(cx), f(cy), f(cx + sgn * 0.32 * s), f(cy - 0.5 * s)),
                    "none", PLUM, 0.16 * s) + path(
            "M%s %s L%s %s" % (f(cx), f(cy), f(cx + sgn * 0.32 * s), f(cy - 0.5 * s)), "none",
            "#e9eef7", 0.09 * s)
        art += circle(cx - sgn * 0.2 * s, cy + 0.25 * s, 0.14 * s, "none", PLUM, 0.11 * s)
        art += circle(cx - sgn * 0.2 * s, cy + 0.25 * s, 0.14 * s, "none", "#ff7eb9", 0.06 * s)
    return art + circle(cx, cy, 0.04 * s, "#ffd23f", PLUM, 4)


def cucumber(cx, cy, r):
    return (circle(cx, cy, r, "#5fbf55", PLUM, UI_INK) + circle(cx, cy, r * 0.8, "#c9f0a0", None)
            + "".join(ellipse(cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a), r * 0.09,
                              r * 0.14, "#f2ffe0", None, 0,
                              ' transform="rotate(%s %s %s)"' % (f(math.degrees(a) + 90),
                                                                f(cx + r * 0.45 * math.cos(a)),
                                                                f(cy + r * 0.45 * math.sin(a))))
                      for a in [i * math.pi / 3 for i in range(6)]))


def lipstick(cx, cy, s):
    return (rect(cx - 0.2 * s, cy, 0.4 * s, 0.45 * s, 0.06 * s, "#ffd23f", PLUM, UI_INK)
            + rect(cx - 0.15 * s, cy - 0.16 * s, 0.3 * s, 0.18 * s, 0.03 * s, "#e9eef7", PLUM, 6)
            + path("M%s %s L%s %s Q%s %s %s %s Z" % (f(cx - 0.12 * s), f(cy - 0.16 * s),
                                                     f(cx - 0.12 * s), f(cy - 0.42 * s),
                                                     f(cx + 0.02 * s), f(cy - 0.62 * s),
                                                     f(cx + 0.12 * s), f(cy - 0.5 * s)),
                   "#ff3f7f", PLUM, UI_INK)
            + path("M%s %s L%s %s" % (f(cx + 0.12 * s), f(cy - 0.5 * s), f(cx + 0.12 * s),
                                      f(cy - 0.16 * s)), "none", PLUM, UI_INK))


def dress(cx, cy, s, col="#b77cff"):
    d = ("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s "
         "Q%s %s %s %s Z") % (
        f(cx - 0.15 * s), f(cy - 0.5 * s), f(cx - 0.2 * s), f(cy - 0.1 * s),
        f(cx - 0.5 * s), f(cy + 0.3 * s), f(cx - 0.45 * s), f(cy + 0.48 * s),
        f(cx + 0.45 * s), f(cy + 0.48 * s), f(cx + 0.5 * s), f(cy + 0.3 * s),
        f(cx + 0.2 * s), f(cy - 0.1 * s), f(cx + 0.15 * s), f(cy - 0.5 * s),
        f(cx + 0.05 * s), f(cy - 0.42 * s), f(cx), f(cy - 0.42 * s),
        f(cx - 0.15 * s), f(cy - 0.5 * s), f(cx - 0.05 * s), f(cy - 0.42 * s),
        f(cx - 0.15 * s), f(cy - 0.5 * s))
    return (path(d, col, PLUM, UI_INK)
            + path("M%s %s Q%s %s %s %s" % (f(cx - 0.2 * s), f(cy - 0.1 * s), f(cx), f(cy - 0.02 * s),
                                            f(cx + 0.2 * s), f(cy - 0.1 * s)), "none", "#ffd23f", 12)
            + circle(cx - 0.15 * s, cy + 0.25 * s, 0.04 * s, WHITE, None)
            + circle(cx + 0.12 * s, cy + 0.32 * s, 0.04 * s, WHITE, None)
            + circle(cx, cy + 0.16 * s, 0.04 * s, WHITE, None))


def towel(cx, cy, s):
    return (rect(cx - 0.45 * s, cy - 0.2 * s, 0.9 * s, 0.42 * s, 0.12 * s, "#ffffff", PLUM, UI_INK)
            + "".join(path("M%s %s L%s %s" % (f(cx - 0.35 * s), f(cy + dy * s), f(cx + 0.35 * s),
                                              f(cy + dy * s)), "none", "#ffa6c9", 10)
                      for dy in (-0.06, 0.06)))


def house(cx, cy, s):
    return (path("M%s %s L%s %s L%s %s Z" % (f(cx - 0.5 * s), f(cy - 0.02 * s), f(cx), f(cy - 0.48 * s),
                                             f(cx + 0.5 * s), f(cy - 0.02 * s)), "#ff7e7e", PLUM,
                 UI_INK)
            + rect(cx - 0.36 * s, cy - 0.04 * s, 0.72 * s, 0.48 * s, 0.06 * s, "#fff3c4", PLUM, UI_INK)
            + rect(cx - 0.1 * s, cy + 0.14 * s, 0.2 * s, 0.3 * s, 0.05 * s, "#c98a5a", PLUM, 6))


SLOT_COLOURS = ["#ffb8da", "#a8ecd2", "#d5bfff", "#ffd1a8"]

# A forearm raised from the elbow (0, 0) with an open hand, for the chosen character's wave. The
# scene turns it about the elbow: its element's centre is the box's, (40, -130) from the elbow.
WAVE_BOX = (-50, -300, 180, 340)


def waving_arm(skin):
    arm = "M0 0 L16 -160"
    art = path(arm, "none", PLUM, 56) + path(arm, "none", skin, 44)
    palm = (22, -206)
    for ang, length in ((-62, 52), (-24, 70), (-6, 78), (12, 74), (30, 62)):  # thumb first
        a = math.radians(ang - 90)
        finger = "M%s %s L%s %s" % (f(palm[0]), f(palm[1]), f(palm[0] + length * math.cos(a)),
                                    f(palm[1] + length * math.sin(a)))
        art += path(finger, "none", PLUM, 36) + path(finger, "none", skin, 24)
    art += circle(palm[0], palm[1], 40, skin, PLUM, 6)
    return art + path("M4 -188 Q22 -176 40 -188", "none", shade(skin, 0.3), 6)


def arch(x, y, w, h):
    r = w / 2
    return "M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (f(x), f(y + h), f(y + r), f(r), f(r), f(x + w),
                                                    f(y + r), f(y + h))


def write_selection():
    def backdrop(box):
        x0, y0, x1, y1 = edges(box)
        art = fill_box(box, "url(#bg)") + planks(1700, box, "#e7b6d6", "#d49fc4")
        # The curtain's scalloped valance along the play area's top, in step with it, and above
        # it (seen on tall screens) the cloth it hangs from; pleats run down both.
        right = x1 + 108 - (x1 % 108)
        valance = "M%s %s L%s %s L%s 120" % (f(x0 - 10), f(y0 - 10), f(right), f(y0 - 10), f(right))
        for x in range(right, x0 - 108, -108):
            valance += " Q%s 210 %s 120" % (f(x - 54), f(x - 108))
        art += path(valance + " Z", "#ff8fb8", PLUM, UI_INK)
        for x in range(x0 - x0 % 54 + 27, x1, 54):
            art += path("M%s %s V110" % (f(x), f(y0 - 10)), "none", shade("#ff8fb8", 0.12), 8,
                        ' opacity="0.7"')
        return art + path("M%s 40 L%s 40" % (f(x0 - 10), f(x1 + 10)), "none", "#ffd23f", 16)

    extra = (bokeh(35, 40, box=WIDE, floor=1700) + twinkles(19, 50, box=WIDE, floor=1700)
             + potted_plant(-500, 1560) + potted_plant(1580, 1560)
             + wall_picture(-900, 800, 280, 340, "#c7e6ff") + wall_picture(1960, 760, 300, 240,
                                                                           "#fff0b8"))
    write_backdrop("select", backdrop, bokeh(31, 12, floor=1700) + twinkles(17, 10, floor=1700),
                   extra,
                   wall_gradient("bg", "#ffe9d6", "#ffd3ea"))

    for i, col in enumerate(SLOT_COLOURS):
        frame = path(arch(18, 22, 464, 640), "#3a1f3d", None, 0, ' opacity="0.15"')
        frame += path(arch(10, 10, 470, 640), col, PLUM, UI_INK * 1.4)
        frame += path(arch(40, 40, 410, 580), light(col, 0.6), None, 0)
        frame += ellipse(245, 600, 170, 28, shade(col, 0.12), None)
        frame += sparkle(70, 120, 22, "#fff6c2", PLUM, 5) + sparkle(420, 160, 16, "#fff6c2", PLUM, 5)
        write("ui/select/slot_frame_%d" % i, (0, 0, 490, 670), frame)
    cover = path(arch(10, 10, 470, 640), "#ff8fb8", PLUM, UI_INK * 1.4)
    for k in range(1, 6):
        x = 10 + k * 470 / 6
        cover += path("M%s %s Q%s 330 %s 650" % (f(x), f(40 if 2 <= k <= 4 else 120), f(x - 14),
                                                 f(x)), "none", shade("#ff8fb8", 0.15), 8)
    cover += path("M70 360 Q245 420 420 360", "none", "#ffd23f", 22) + round_star(245, 390, 40, 18,
                                                                               "#ffd23f", width=7)
    write("ui/select/slot_cover", (0, 0, 490, 670), cover)
    mirror = path(arch(40, 40, 410, 580), "#eaf6ff", "#b9dcff", 10, ' opacity="0.55"')
    mirror += path("M110 560 L330 120 L390 150 L170 590 Z", WHITE, None, 0, ' opacity="0.6"')
    mirror += path("M230 600 L400 260 L420 300 L260 610 Z", WHITE, None, 0, ' opacity="0.45"')
    write("ui/select/slot_mirror", (0, 0, 490, 670), mirror)

    # The chosen slot's mark: a golden glow round the frame (centred on it, drawn over its rim).
    glow = "".join(path(arch(10, 10, 470, 640), "none", col, w, ' opacity="%s"' % o)
                   for col, w, o in (("#ffe27a", 84, 0.4), ("#ffd23f", 44, 0.75),
                                     ("#fff6c2", 14, 1)))
    glow += "".join(sparkle(x, y, r, "#fff6a8", PLUM, 5) for x, y, r in (
        (245, 8, 34), (12, 330, 26), (478, 330, 26), (20, 648, 22), (470, 648, 22)))
    write("ui/select/slot_glow", (-50, -50, 590, 770), glow)

    for c in CHARACTERS:
        write("ui/select/figure_%s" % c["name"], (-250, -430, 500, 580), full_figure(c), (0, 0))
        write("ui/select/wave_%s" % c["name"], WAVE_BOX, waving_arm(c["skin"]))
        write("ui/select/body_%s" % c["name"], (-250, -430, 500, 1000), full_figure(c), (0, 0))

    icons = {
        "hair": comb(120, 175, 120, "#6fc9ff") + scissors(120, 105, 140),
        "spa": towel(120, 160, 150) + cucumber(100, 100, 48) + cucumber(150, 110, 40),
        "makeup": lipstick(120, 140, 150),
        "dress": dress(120, 120, 150),
    }
    for (name, icon), col in zip(icons.items(), ("#ffd1e6", "#d4f6d0", "#ffe0ec", "#e8dcff")):
        write("ui/select/station_%s" % name, (0, 0, 240, 240),
              round_button(120, 120, 105, col) + '<g transform="translate(0 -6)">%s</g>' % icon)
    write("ui/select/home", (0, 0, 180, 180), round_button(90, 90, 76, "#ffe38a") + house(90, 92, 90))


def write_fx():
    write("fx/star", (-30, -30, 60, 60), round_star(0, 2, 26, 12, "#ffd23f", width=4), (0, 0))
    write("fx/heart", (-30, -30, 60, 60), path(heart_path(0, 0, 24), "#ff6f9f", PLUM, 4), (0, 0))
    write("fx/confetti", (-12, -20, 24, 40), rect(-8, -16, 16, 32, 5, "#ffffff", None, 0), (0, 0))
    write("fx/bubble", (-30, -30, 60, 60),
          circle(0, 0, 26, "#dff3ff", "#7fb7e6", 3, ' fill-opacity="0.55"')
          + path("M-14 -8 A15 15 0 0 1 -2 -18", "none", WHITE, 5), (0, 0))
    write("fx/sparkle", (-30, -30, 60, 60), sparkle(0, 0, 27, "#fffbd6", "#ffcf3f", 3), (0, 0))


# ---------------------------------------------------------------- LAYOUT.md


def u(v):
    return "%.2f" % (v / 100)


def wpt(p):
    return "(%s, %s)" % (u(p[0]), u(-p[1]))


def write_layout():
    lines = ["# Character layout", "",
             "Written by `scripts/make_art.py`; edit the script, not this file.", "",
             "All four characters (`lily`, `rosa`, `amara`, `mei`, character index 0 to 3) share one",
             "body and face layout. Coordinates are world units relative to the character's origin,",
             "the base of the neck; y points up. Put every layer at its \"place at\" point (its pivot",
             "is there) and keep the draw order of the table, back to front.", "",
             "| order | sprite | pivot = place at | covers (x from..to, y from..to) |",
             "|---|---|---|---|"]
    layers = [("hair_back", HEAD_C), ("body", (0, 0)), ("trousers", TROUSERS_C),
              ("shirt", SHIRT_C), ("head", HEAD_C), ("eyes", EYES_C), ("hair_front", HAIR_FRONT_A)]
    for i, (name, anchor) in enumerate(layers):
        x, y, w, h = BOXES[name]
        lines.append("| %d | `sprite:characters/<name>/%s` | %s | %s..%s, %s..%s |" % (
            i, name, wpt(anchor), u(x), u(x + w), u(-(y + h)), u(-y)))
    lines.append("| 7 | `sprite:characters/<name>/strand` (one per root) | the root | see below |")
    lines += ["", "`sprite:characters/shared/eyes_closed` replaces `eyes` (same pivot and place) under",
              "the cucumber slices.", "", "## Face and body points", "",
              "| point | position | size |", "|---|---|---|",
              "| head centre | %s | half-width %s, half-height %s |" % (wpt(HEAD_C), u(HEAD_R[0]),
                                                                     u(HEAD_R[1])),
              "| left eye, right eye | %s, %s | half-width 0.36, half-height 0.42 |" % (
                  wpt(EYES[0]), wpt(EYES[1])),
              "| eyelashes (upper lid arc) | eye centre + (0, 0.17) | 0.80 wide, 0.30 high |",
              "| left cheek, right cheek | %s, %s | half-width 0.27, half-height 0.16 |" % (
                  wpt(CHEEKS[0]), wpt(CHEEKS[1])),
              "| lips | %s | 0.72 wide, 0.30 high |" % wpt((LIPS_C[0], LIPS_C[1] + 5)),
              "| nose | %s | |" % wpt(NOSE_C),
              "| forehead (hairband line) | (0.00, 2.95) | 3.1 wide |",
              "| neck | (0.00, 0.15) | 0.56 wide, 0.70 high |",
              "| shirt area | %s | x -0.98..0.98, y -2.25..0.00 (sleeves to +-1.50) |" % wpt(SHIRT_C),
              "| trousers area | %s | x -0.90..0.90, y -4.80..-1.90 |" % wpt(TROUSERS_C),
              "| hands | (-1.17, -2.50), (1.17, -2.50) | radius 0.25 |",
              "| feet (floor line) | (0.00, -5.30) | |", "",
              "## Hair", "",
              "Ten strands hang from the temples, five a side, listed from the top; at rotation 0 a",
              "strand hangs straight down and its pivot is its root. Its length is its local y scale",
              "times %s: every strand sprite is that long at scale 1 (the comb's reach), drawn" % u(STRAND_REACH),
              "stretched, and her prefab gives it the y scale of her own length below. Every strand of",
              "a character uses the same sprite, so the hair station can swap all of them at once.", "",
              "| strand | root |", "|---|---|"]
    for i, p in enumerate(roots()):
        lines.append("| %d | %s |" % (i, wpt(p)))
    lines += ["", "| character | hair | strand sprite | her length | y scale |", "|---|---|---|---|---|"]
    for c in CHARACTERS:
        lines.append("| %s | %s | `sprite:characters/%s/strand` | %s | %s |" % (
            c["name"], c["style"], c["name"], u(c["strand_len"]), strand_scale(c)))
    lines += ["", "Hair colours, by the hair station's colour index, for every character:",
              "`sprite:characters/<name>/strand_<colour>`:", ""]
    lines += ["%d. `%s`" % (i, n) for i, (n, _) in enumerate(HAIR_COLOURS)]
    lines += ["", "## Selection figures", "",
              "`sprite:ui/select/figure_<name>` (head and shoulders, 500 x 580 UI units) and",
              "`sprite:ui/select/body_<name>` (whole figure, 500 x 1000) are the layers above drawn",
              "together at 1 UI unit per SVG px; their pivot is the character origin.", ""]
    write_file("assets/art/LAYOUT.md", "\n".join(lines))



def station_scripts():
    """The art of each station lives in its own script beside this one, scripts/art_<station>.py,
    which imports this module for the helpers and the layout and has a write_all()."""
    return sorted(n[:-3] for n in os.listdir(HERE) if n.startswith("art_") and n.endswith(".py"))


def generate():
    for c in CHARACTERS:
        write_character(c)
        write_character_prefab(c)
    write("characters/shared/eyes_closed", BOXES["eyes"], eyes_closed_layer(), EYES_C)
    write_splash()
    write_menu()
    write_loading()
    write_selection()
    write_fx()
    write_layout()
    for name in station_scripts():
        importlib.import_module(name).write_all()


def files_under(root, folder):
    found = set()
    for base, _, names in os.walk(os.path.join(root, folder)):
        found |= {os.path.relpath(os.path.join(base, n), root) for n in names}
    return found


def is_marked(path):
    with open(path) as fh:
        doc = json.load(fh)
    return isinstance(doc, dict) and GENERATED_BY in doc


def check():
    """Regenerates into a temporary folder and names every file that differs from the committed
    one, is not committed, or is committed (under assets/art/, or marked under scenes/) but no
    longer written."""
    global OUT
    committed = files_under(REPO, "assets/art")
    committed |= {rel for rel in files_under(REPO, "scenes")
                  if rel.endswith(".json") and is_marked(os.path.join(REPO, rel))}
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        OUT = tmp
        generate()
        made = files_under(tmp, ".")
        for rel in sorted(made):
            ours = os.path.join(REPO, rel)
            if not os.path.exists(ours):
                problems.append("missing: " + rel)
            elif not filecmp.cmp(os.path.join(tmp, rel), ours, shallow=False):
                problems.append("differs: " + rel)
    problems += ["written by no script: " + rel for rel in sorted(committed - made)]
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print("generated files are out of date: run python3 scripts/make_art.py", file=sys.stderr)
    return 1 if problems else 0


def main(args):
    if args == ["--check"]:
        return check()
    if args:
        print("usage: make_art.py [--check]", file=sys.stderr)
        return 2
    generate()
    return 0


if __name__ == "__main__":
    # The station scripts import this file as make_art: run that module, not __main__, so that
    # they write where it does.
    sys.exit(importlib.import_module("make_art").main(sys.argv[1:]))
