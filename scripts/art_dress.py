"""Art and scenes of the dress-up room and the showcase.

The clothes are drawn in character space on the shared layout (make_art's BOXES and points), so
every item fits all four characters. Each item is a world sprite placed at the centre of its box
and drawn on the "Character" layer between the character's own layers; its picture-only button
shows the same drawing. The two scenes are written here too, from the same item table, so that
an item, its button and its place in the scene cannot drift apart: edit this script, not
scenes/dress_up.json or scenes/showcase.json.
"""
import math

import make_art as A

P, W, F = A.PLUM, A.WHITE, A.f
INK = A.INK


# ---------------------------------------------------------------- drawing helpers


def d(*parts):
    """A path from numbers and commands: d("M", x, y, "L", x, y) -> 'M x y L x y'."""
    return " ".join(F(p) if isinstance(p, (int, float)) else p for p in parts)


def mirrored(fn):
    return fn(-1) + fn(1)


def dots(points, r, col, extra=""):
    return "".join(A.circle(x, y, r, col, None, 0, extra) for x, y in points)


def sleeve(s, col, top=18, bottom=226, width=60):
    """A long sleeve along the arm of side s (-1 left, +1 right)."""
    line = d("M", s * 94, top, "Q", s * 122, 130, s * 118, bottom)
    return (A.path(line, "none", P, width + 2 * INK) + A.path(line, "none", col, width)
            + A.path(d("M", s * 100, bottom - 14, "L", s * 138, bottom - 14), "none",
                     A.shade(col, 0.2), 8))


def shirt_outline(neck=26):
    return ("M-96 8 Q-60 -2 -34 0 Q0 %s 34 0 Q60 -2 96 8 L150 70 L118 108 L98 92 "
            "Q104 160 86 222 Q0 234 -86 222 Q-104 160 -98 92 L-118 108 L-150 70 Z" % F(neck))


# ---------------------------------------------------------------- the base outfit


BASE_SHIRT = dict(shirt="#fff7ef", shirt_art="heart")
BASE_TROUSERS = dict(trousers="#8fb3ec")


# ---------------------------------------------------------------- category 0: over the shirt


def cardigan(col="#ff9cc8"):
    def panel(s):
        body = d("M", s * 34, 0, "Q", s * 62, -2, s * 96, 8, "Q", s * 108, 120, s * 92, 230,
                 "L", s * 30, 236, "L", s * 26, 60, "Z")
        return A.path(body, col) + A.path(d("M", s * 30, 226, "L", s * 92, 220), "none",
                                          A.shade(col, 0.2), 10)
    art = sleeve(-1, col) + sleeve(1, col) + mirrored(panel)
    art += dots([(34, 90), (36, 140), (36, 190)], 9, "#fff3a0", ' stroke="%s" stroke-width="4"' % P)
    art += A.path(A.heart_path(-62, 120, 16), "#ffffff", P, 4)
    return art


def denim_vest(col="#6f9fe0"):
    def panel(s):
        body = d("M", s * 30, 2, "Q", s * 60, -4, s * 94, 8, "Q", s * 84, 60, s * 100, 100,
                 "Q", s * 106, 170, s * 90, 232, "L", s * 28, 236, "Z")
        return (A.path(body, col)
                + A.path(d("M", s * 30, 2, "L", s * 28, 236), "none", A.shade(col, 0.25), 6)
                + A.rect(s * 62 - 20, 130, 40, 34, 8, A.light(col, 0.2), P, 4)
                + A.path(d("M", s * 88, 14, "Q", s * 80, 60, s * 96, 100), "none", "#ffd26a", 5,
                         ' stroke-dasharray="8 7"'))
    return mirrored(panel) + dots([(-20, 70), (-20, 130), (-20, 190)], 7, "#ffd26a",
                                  ' stroke="%s" stroke-width="3"' % P)


def star_vest(col="#ffd36e"):
    body = ("M-94 8 Q-60 -2 -34 0 L0 96 L34 0 Q60 -2 94 8 Q84 60 100 100 Q106 170 88 232 "
            "Q0 244 -88 232 Q-106 170 -100 100 Q-84 60 -94 8 Z")
    art = A.path(body, col)
    for row, y in enumerate((120, 175)):
        for k in range(-2, 3):
            x = k * 38 + (19 if row else 0)
            if abs(x) < 90:
                art += A.path(d("M", x, y - 20, "L", x + 16, y, "L", x, y + 20, "L", x - 16, y, "Z"),
                              A.shade(col, 0.18) if (k + row) % 2 else "#ff8fb8", None, 0)
    art += A.path("M-88 222 Q0 236 88 222", "none", A.shade(col, 0.3), 10)
    return art + A.round_star(0, 66, 20, 9, "#ff6fa8", width=4)


def bolero(col="#b28cff"):
    def half(s):
        body = d("M", s * 30, 0, "Q", s * 62, -4, s * 98, 8, "L", s * 160, 62, "Q", s * 168, 100,
                 s * 124, 116, "L", s * 100, 98, "Q", s * 98, 112, s * 84, 124,
                 "Q", s * 52, 112, s * 30, 70, "Z")
        return A.path(body, col) + A.path(d("M", s * 130, 60, "Q", s * 140, 90, s * 122, 108),
                                          "none", A.light(col, 0.4), 7)
    return mirrored(half) + dots([(-30, 66), (30, 66)], 8, "#fff3a0",
                                 ' stroke="%s" stroke-width="3"' % P)


# ---------------------------------------------------------------- category 1: instead of trousers


def tutu(col="#ffb3d9"):
    art = ""
    for w, y, c in ((132, 318, A.light(col, 0.3)), (118, 296, col)):
        n = 6
        step = 2 * w / n
        edge = "".join(" Q%s %s %s %s" % (F(w - step * (i + 0.5)), F(y + 22), F(w - step * (i + 1)),
                                          F(y)) for i in range(n))
        art += A.path("M-88 196 Q0 206 88 196 L%s %s%s Z" % (F(w), F(y), edge), c)
    art += A.rect(-90, 184, 180, 30, 14, A.shade(col, 0.15), P, INK)
    art += dots([(-60, 260), (-10, 280), (40, 254), (80, 286), (-90, 290)], 5, "#fff6a8")
    return art


def pleated_skirt(col="#5cc9c0"):
    art = A.path("M-86 190 Q0 200 86 190 L112 336 Q0 350 -112 336 Z", col)
    for k in range(-3, 4):
        art += A.path(d("M", k * 22, 204, "L", k * 30, 340), "none", A.shade(col, 0.22), 5)
    art += A.rect(-88, 182, 176, 28, 12, A.shade(col, 0.15), P, INK)
    return art + A.path("M-104 318 Q0 332 104 318", "none", W, 7, ' opacity="0.7"')


def shorts(col="#ffcf5a"):
    body = "M-86 190 Q0 200 86 190 Q96 250 92 300 L10 304 L4 238 L-4 238 L-10 304 L-92 300 Q-96 250 -86 190 Z"
    art = A.path(body, col)
    art += mirrored(lambda s: A.path(d("M", s * 12, 288, "L", s * 92, 286), "none",
                                     A.shade(col, 0.25), 9))
    art += A.rect(-88, 182, 176, 26, 12, "#ff8f6a", P, INK)
    return art + A.path(A.heart_path(50, 240, 14), "#ff6f9f", P, 4)


def flared_trousers(col="#b48cff"):
    body = ("M-84 190 Q0 200 84 190 Q90 300 84 400 Q100 450 104 476 Q60 488 14 476 L6 270 L-6 270 "
            "L-14 476 Q-60 488 -104 476 Q-100 450 -84 400 Q-90 300 -84 190 Z")
    art = A.path(body, col)
    stripes = ["#ff7b9c", "#ffc54d", "#7ed98f", "#5cb6ff"]
    for i, c in enumerate(stripes):
        y = 300 + i * 40
        art += mirrored(lambda s, y=y, c=c: A.path(d("M", s * 16, y, "L", s * 88, y - 4), "none", c, 12))
    art += A.rect(-86, 182, 172, 26, 12, A.shade(col, 0.2), P, INK)
    return art


# ---------------------------------------------------------------- category 2: instead of the shirt


def princess_dress(col="#c9a2ff"):
    skirt = "M-82 190 Q0 204 82 190 Q150 300 172 418"
    skirt += "".join(" Q%s 446 %s 418" % (F(x - 21.5), F(x - 43)) for x in range(172, -172, -43))
    skirt += " Q-150 300 -82 190 Z"
    bodice = ("M-94 10 Q-60 0 -34 2 Q0 26 34 2 Q60 0 94 10 Q104 120 84 210 Q0 222 -84 210 "
              "Q-104 120 -94 10 Z")
    art = A.path(skirt, A.light(col, 0.15)) + A.path(bodice, col)
    art += mirrored(lambda s: A.circle(s * 122, 62, 46, A.light(col, 0.3)) + A.path(
        d("M", s * 96, 40, "Q", s * 122, 58, s * 150, 44), "none", A.shade(col, 0.2), 5))
    art += A.path("M-84 204 Q0 218 84 204", "none", "#ffd23f", 14)
    art += dots([(-110, 330), (-50, 370), (20, 320), (90, 360), (130, 400), (-140, 400), (60, 400)],
                6, "#fff6c2")
    return art + A.round_star(0, 120, 26, 11, "#fff3a0", width=4)


def sundress(col="#ff8f7a"):
    art = mirrored(lambda s: A.path(d("M", s * 40, 60, "L", s * 62, -2), "none", P, 22)
                   + A.path(d("M", s * 40, 60, "L", s * 62, -2), "none", col, 12))
    body = ("M-86 56 Q0 80 86 56 Q98 130 82 196 Q130 270 140 346 Q0 366 -140 346 Q-130 270 -82 196 "
            "Q-98 130 -86 56 Z")
    art += A.path(body, col)
    art += dots([(-40, 120), (30, 100), (-70, 260), (0, 230), (60, 280), (-20, 320), (100, 320),
                 (-110, 320), (50, 170)], 11, W, ' opacity="0.9"')
    return art + A.path("M-82 196 Q0 212 82 196", "none", "#fff3a0", 10)


def star_top(col="#7fe0b8"):
    art = A.path(shirt_outline(), col) + A.path("M-34 0 Q0 26 34 0", "none", A.shade(col, 0.25), 7)
    art += mirrored(lambda s: A.path(d("M", s * 150, 70, "L", s * 118, 108), "none", "#ff7eb9", 10))
    return art + A.round_star(0, 118, 54, 24, "#ffd23f", width=5) + A.sparkle(-58, 60, 14) \
        + A.sparkle(60, 176, 12)


def frill_top(col="#ffd45c"):
    body = ("M-96 8 Q-60 -2 -34 0 Q0 26 34 0 Q60 -2 96 8 Q102 100 90 178 L-90 178 Q-102 100 -96 8 Z")
    frill = "M-92 172" + "".join(" Q%s 228 %s 172" % (F(x + 15.3), F(x + 30.6)) for x in
                                 [-92 + 30.6 * i for i in range(6)]) + " L92 200 L-92 200 Z"
    art = A.path(frill, "#ff9ec4") + A.path(body, col)
    art += mirrored(lambda s: A.path(d("M", s * 96, 8, "Q", s * 170, 40, s * 144, 100, "Q",
                                       s * 120, 80, s * 98, 92, "Z"), "#ff9ec4"))
    return art + dots([(-40, 70), (40, 70), (0, 120), (-60, 140), (60, 140)], 8, W) + A.path(
        "M-34 0 Q0 26 34 0", "none", A.shade(col, 0.3), 7)


# ---------------------------------------------------------------- category 3: shoes


def shoe_pair(one):
    return one(-1) + one(1)


def sneakers(col="#ffffff"):
    def one(s):
        body = d("M", s * 6, 468, "Q", s * 40, 456, s * 72, 468, "Q", s * 102, 494, s * 102, 530,
                 "L", s * 4, 534, "Z")
        return (A.path(body, col)
                + A.rect(min(s * 4, s * 102), 526, 98, 20, 9, "#ff7eb9", P, INK)
                + A.path(d("M", s * 30, 478, "L", s * 58, 506, "M", s * 48, 470, "L", s * 74, 498),
                         "none", "#5cb6ff", 7))
    return shoe_pair(one)


def ballet_flats(col="#ff5a7a"):
    def one(s):
        body = d("M", s * 4, 482, "Q", s * 44, 470, s * 80, 482, "Q", s * 104, 506, s * 100, 530,
                 "Q", s * 50, 550, s * 4, 536, "Z")
        bow = A.path(d("M", s * 36, 486, "L", s * 20, 474, "L", s * 20, 498, "Z", "M", s * 36, 486,
                       "L", s * 52, 474, "L", s * 52, 498, "Z"), "#ffd6e4", P, 4)
        return A.path(body, col) + bow + A.circle(s * 36, 486, 5, "#ffd23f", P, 3)
    return shoe_pair(one)


def boots(col="#e0709a"):
    def one(s):
        body = d("M", s * 8, 380, "L", s * 70, 380, "L", s * 72, 470, "Q", s * 104, 494, s * 102,
                 534, "L", s * 6, 538, "Z")
        return (A.path(body, col) + A.rect(min(s * 4, s * 74), 372, 70, 26, 10,
                                           A.light(col, 0.4), P, INK)
                + A.path(d("M", s * 6, 520, "L", s * 102, 518), "none", A.shade(col, 0.3), 8)
                + A.round_star(s * 40, 440, 14, 6, "#fff3a0", width=3))
    return shoe_pair(one)


def sparkle_slippers(col="#ffd23f"):
    def one(s):
        body = d("M", s * 4, 474, "Q", s * 44, 460, s * 78, 474, "Q", s * 104, 500, s * 102, 532,
                 "Q", s * 50, 548, s * 4, 536, "Z")
        return (A.path(body, col) + A.path(d("M", s * 10, 490, "Q", s * 46, 478, s * 80, 492),
                                           "none", W, 6, ' opacity="0.7"')
                + A.sparkle(s * 62, 512, 10, "#ffffff", P, 3))
    return shoe_pair(one)


# ---------------------------------------------------------------- category 4: in the hair


def bow(col="#ff6f9f"):
    cx, cy = 92, -318
    wings = (d("M", cx, cy, "Q", cx - 70, cy - 60, cx - 74, cy + 6, "Q", cx - 60, cy + 50, cx, cy, "Z")
             + d(" M", cx, cy, "Q", cx + 70, cy - 60, cx + 74, cy + 6, "Q", cx + 60, cy + 50, cx, cy,
                 "Z"))
    tails = d("M", cx - 8, cy + 8, "L", cx - 30, cy + 70, "L", cx - 10, cy + 62, "L", cx + 2, cy + 10,
              "M", cx + 8, cy + 8, "L", cx + 34, cy + 66, "L", cx + 14, cy + 60, "L", cx, cy + 10)
    return (A.path(tails, A.shade(col, 0.1)) + A.path(wings, col)
            + A.path(d("M", cx - 50, cy - 10, "Q", cx - 36, cy - 24, cx - 20, cy - 8), "none",
                     A.light(col, 0.5), 6)
            + A.circle(cx, cy, 16, A.shade(col, 0.15)))


def flower_crown():
    cols = ["#ff8fb8", "#ffd23f", "#b77cff", "#5cb6ff", "#ff9a4d", "#7ed98f", "#ff6f9f"]
    art = A.path("M-150 -262 C-160 -400 160 -400 150 -262", "none", "#4caf6a", 12)
    for i, c in enumerate(cols):
        t = i / (len(cols) - 1)
        a = math.radians(200 + 140 * t)
        x, y = 150 * math.cos(a), -232 + 118 * math.sin(a)
        art += "".join(A.circle(x + 13 * math.cos(k * 1.2566), y + 13 * math.sin(k * 1.2566), 11, c,
                                P, 4) for k in range(5))
        art += A.circle(x, y, 8, "#fff3a0", P, 3)
    return art


def tiara(col="#ffd23f"):
    pts = [(-84, -316), (-60, -372), (-30, -332), (0, -398), (30, -332), (60, -372), (84, -316)]
    outline = "M" + " L".join("%s %s" % (F(x), F(y)) for x, y in pts) + " Q0 -300 -84 -316 Z"
    art = A.path(outline, col)
    art += A.path(A.heart_path(0, -346, 16), "#ff4f8b", P, 4)
    art += dots([(-60, -372), (60, -372)], 8, "#5cd6ff", ' stroke="%s" stroke-width="3"' % P)
    return art + A.path("M-66 -326 Q0 -314 66 -326", "none", A.light(col, 0.5), 5)


def star_headband(col="#5cb6ff"):
    band = "M-152 -250 C-168 -406 168 -406 152 -250"
    art = A.path(band, "none", P, 34) + A.path(band, "none", col, 22)
    art += A.path("M-120 -318 C-90 -370 90 -370 120 -318", "none", A.light(col, 0.5), 6,
                  ' opacity="0.8"')
    return art + A.round_star(-96, -338, 34, 15, "#ffd23f", width=5)


# ---------------------------------------------------------------- category 5: necklace or bag


def pearls():
    pts = [(-44 + 88 * i / 12, 6 + 46 * math.sin(math.pi * i / 12)) for i in range(13)]
    return "".join(A.circle(x, y, 8, "#fffaf0", P, 3) + A.circle(x - 2, y - 3, 2.5, W, None)
                   for x, y in pts)


def heart_pendant():
    chain = "M-40 4 Q-20 50 0 60 Q20 50 40 4"
    return (A.path(chain, "none", "#e8b23a", 5) + A.path(A.heart_path(0, 70, 22), "#ff4f8b", P, 4)
            + A.circle(-6, 66, 4, W, None))


def shoulder_bag(col="#ff8fb8"):
    strap = "M62 2 L-96 190"
    art = A.path(strap, "none", P, 18) + A.path(strap, "none", "#c98a5a", 9)
    art += A.rect(-150, 180, 100, 76, 20, col)
    art += A.path("M-150 200 Q-100 236 -50 200 L-50 196 Q-50 180 -66 180 L-134 180 Q-150 180 -150 196 Z",
                  A.shade(col, 0.15))
    return art + A.circle(-100, 216, 9, "#ffd23f", P, 3)


def star_purse(col="#b77cff"):
    handle = "M104 250 Q130 214 156 250"
    art = A.path(handle, "none", P, 14) + A.path(handle, "none", "#ffd23f", 6)
    art += A.path("M92 256 L168 256 Q178 320 130 330 Q82 320 92 256 Z", col)
    return art + A.round_star(130, 288, 20, 9, "#fff3a0", width=4)


# ---------------------------------------------------------------- the item table

# Each category: (object name, button colour, sorting order, the rule it follows in words), and
# its four items: (sprite name, drawing, box in character space).
CATEGORIES = [
    ("OverShirt", "#ffc2dd", 33, [
        ("cardigan", cardigan, (-156, -16, 312, 262)),
        ("denim_vest", denim_vest, (-112, -16, 224, 262)),
        ("star_vest", star_vest, (-112, -16, 224, 268)),
        ("bolero", bolero, (-176, -16, 352, 150)),
    ]),
    ("Bottoms", "#bfeee6", 21, [
        ("tutu", tutu, (-140, 176, 280, 166)),
        ("pleated_skirt", pleated_skirt, (-120, 176, 240, 180)),
        ("shorts", shorts, (-104, 176, 208, 136)),
        ("flared_trousers", flared_trousers, (-112, 176, 224, 320)),
    ]),
    ("Dresses", "#e4d6ff", 31, [
        ("princess_dress", princess_dress, (-180, -12, 360, 470)),
        ("sundress", sundress, (-150, -14, 300, 384)),
        ("star_top", star_top, (-158, -12, 316, 254)),
        ("frill_top", frill_top, (-156, -12, 312, 246)),
    ]),
    ("Shoes", "#ffd9c2", 22, [
        ("sneakers", sneakers, (-110, 448, 220, 106)),
        ("ballet_flats", ballet_flats, (-110, 462, 220, 96)),
        ("boots", boots, (-110, 362, 220, 186)),
        ("sparkle_slippers", sparkle_slippers, (-110, 450, 220, 106)),
    ]),
    ("HairThings", "#ffe8a8", 75, [
        ("bow", bow, (4, -400, 176, 164)),
        ("flower_crown", flower_crown, (-180, -384, 360, 164)),
        ("tiara", tiara, (-96, -412, 192, 112)),
        ("star_headband", star_headband, (-180, -392, 360, 160)),
    ]),
    ("Necklaces", "#cdeaff", 36, [
        ("pearls", pearls, (-60, -10, 120, 76)),
        ("heart_pendant", heart_pendant, (-52, -8, 104, 106)),
        ("shoulder_bag", shoulder_bag, (-160, -12, 236, 278)),
        ("star_purse", star_purse, (80, 200, 100, 142)),
    ]),
]


def centre(box):
    x, y, w, h = box
    return (x + w / 2, y + h / 2)


def write_items():
    for _, _, _, items in CATEGORIES:
        for name, draw, box in items:
            A.write("dress/" + name, box, draw(), centre(box))
    A.write("dress/base_shirt", A.BOXES["shirt"], A.shirt_layer(BASE_SHIRT), A.SHIRT_C)
    A.write("dress/base_trousers", A.BOXES["trousers"], A.trousers_layer(BASE_TROUSERS),
            A.TROUSERS_C)


# ---------------------------------------------------------------- buttons and panels (UI units)


def fitted(draw, box, cx, cy, size):
    """The item drawn into a square of `size` UI units around (cx, cy)."""
    bx, by = centre(box)
    s = size / max(box[2], box[3])
    return '<g transform="translate(%s %s) scale(%s) translate(%s %s)">%s</g>' % (
        F(cx), F(cy), "%.4f" % s, F(-bx), F(-by), draw())


TILE_CLIP = '<clipPath id="inside"><rect x="18" y="18" width="180" height="180" rx="40"/></clipPath>'


def tile(col):
    return (A.rect(14, 20, 200, 200, 46, "#3a1f3d", None, 0, ' opacity="0.18"')
            + A.rect(8, 8, 200, 200, 46, "#ffffff", P, A.UI_INK)
            + A.rect(24, 24, 168, 168, 34, A.light(col, 0.45), None, 0))


# Icons that show part of their item: the bag rather than the whole strap.
ICON_BOXES = {"shoulder_bag": (-170, 100, 190, 170)}


def write_ui():
    for c, (name, col, _, items) in enumerate(CATEGORIES):
        _, draw, box = items[0]
        A.write("ui/dress/category_%d" % c, (0, 0, 240, 240),
                A.round_button(120, 120, 104, col) + fitted(draw, box, 120, 116, 140)
                + A.sparkle(196, 44, 20))
        for item, draw, box in items:
            icon = fitted(draw, ICON_BOXES.get(item, box), 108, 108, 150)
            A.write("ui/dress/item_" + item, (0, 0, 220, 220),
                    tile(col) + '<g clip-path="url(#inside)">%s</g>' % icon, defs=TILE_CLIP)
        A.write("ui/dress/palette_%d" % c, (0, 0, 300, 1060),
                A.panel(10, 10, 276, 1036, A.light(col, 0.25), 70, A.light(col, 0.55)))
    A.write("ui/dress/panel", (0, 0, 300, 820),
            A.panel(10, 10, 276, 796, "#ffe3f1", 70, "#fff3f9")
            + A.sparkle(250, 50, 22) + A.sparkle(44, 770, 16))
    A.write("ui/dress/done", (0, 0, 240, 240),
            A.round_button(120, 120, 105, "#ff8fc4") + A.tick(120, 116, 120)
            + A.sparkle(196, 42, 22) + A.sparkle(46, 190, 14))
    stage = (A.round_button(150, 150, 132, "#b98cff")
             + A.path("M70 206 L230 206 L214 232 L86 232 Z", "#ffcf8a", P, A.UI_INK)
             + A.path("M96 74 L150 200 L204 74", "none", "#fff6c2", 26, ' opacity="0.7"')
             + A.round_star(150, 128, 56, 24, "#ffd23f", width=A.UI_INK)
             + A.sparkle(232, 70, 24) + A.sparkle(74, 96, 16))
    A.write("ui/dress/showcase", (0, 0, 300, 300), stage)


# ---------------------------------------------------------------- the rooms (world units)

PLAY = (-500, -889, 1000, 1778)  # the 9:16 play area, around the camera
WIDE = (-2100, -1200, 4200, 2400)  # every screen shape, drawn at low resolution
FIGURE_AT = [0, -0.3]  # the character origin in the room and on the stage
FEET_Y = round(-FIGURE_AT[1] * 100 + 530)  # the figure's floor line (LAYOUT.md: feet at -5.30)
FLOOR_Y = FEET_Y - 80  # where the wall meets the floor


def flat_gradient(gid, top, bottom, y1=-889, y2=FLOOR_Y):
    """A vertical gradient in scene units, so that the play area and the wide backdrop agree."""
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, F(y1), F(y2), top, bottom))


def wall(box, gid):
    x, y, w, _ = box
    art = A.rect(x, y, w, FLOOR_Y - y, 0, "url(#%s)" % gid, None, 0)
    for sx in range(x, x + w, 100):
        art += A.rect(sx + 25, y, 50, FLOOR_Y - y, 0, W, None, 0, ' opacity="0.28"')
    return art


def wardrobe_floor(box):
    x, _, w, h = box
    bottom = box[1] + h
    art = A.rect(x, FLOOR_Y, w, bottom - FLOOR_Y, 0, "#f5c6da", None, 0)
    # Boards down to the box's bottom, their joints staggered, so that no row of any screen
    # is one flat colour.
    for k, yy in enumerate(range(FLOOR_Y, bottom, 70)):
        if k:
            art += A.path(d("M", x, yy, "L", x + w, yy), "none", "#eab2cb", 6)
        for jx in range(x + (k % 2) * 120, x + w, 240):
            art += A.path(d("M", jx, yy, "L", jx, yy + 70), "none", "#dc9dbb", 6)
    return art + A.rect(x - 10, FLOOR_Y - 16, w + 20, 34, 0, "#e3a3c4", P, INK)


def valance(x0, x1, top, col, trim):
    edge = "M%s %s" % (F(x0), F(top))
    for x in range(x0, x1, 100):
        edge += " L%s -780 Q%s -700 %s -780" % (F(x), F(x + 50), F(x + 100))
    edge += " L%s %s Z" % (F(x1), F(top))
    art = A.path(edge, col)
    for x in range(x0 + 50, x1, 100):  # the folds of the drape
        art += A.path(d("M", x, top, "L", x, -770), "none", A.shade(col, 0.12), 12, ' opacity="0.7"')
    return art + A.path(d("M", x0, -800, "L", x1, -800), "none", trim, 12)


def hanger(x, y, col):
    return (A.path(d("M", x, y, "q", 0, -16, 10, -16), "none", P, 5)
            + A.path(d("M", x - 34, y + 22, "L", x, y, "L", x + 34, y + 22), "none", P, 6)
            + A.path(d("M", x - 30, y + 20, "L", x + 30, y + 20, "L", x + 40, y + 120, "L", x - 40,
                       y + 120, "Z"), col, P, INK))


def wardrobe():
    outer = A.arch(-330, -600, 660, FLOOR_Y + 10 + 600)
    inner = A.arch(-290, -560, 580, FLOOR_Y + 10 + 560)
    art = A.path(outer, "#c58ad8", P, INK * 1.4) + A.path(inner, "#fff1f8", None, 0)
    art += A.path(d("M", -260, -420, "L", 260, -420), "none", "#e8b23a", 14)
    for x, col in ((-220, "#ff9cc8"), (-130, "#7fe0b8"), (130, "#ffd36e"), (220, "#9fd2ff")):
        art += hanger(x, -420, col)
    shelf = FLOOR_Y - 200
    art += A.rect(-290, shelf, 580, 26, 8, "#e0b0e8", P, INK)
    for x, col in ((-250, "#ff8fb8"), (-180, "#b77cff"), (180, "#5cb6ff"), (250, "#ffcf5a")):
        art += A.rect(x - 28, shelf - 30, 56, 34, 12, col, P, 5)
    art += A.path(A.heart_path(0, -620, 56), "#ff8fb8", P, INK) + A.sparkle(-90, -640, 22) \
        + A.sparkle(96, -610, 16)
    return art


def bunting(x0, x1, y, cols):
    art = A.path(d("M", x0, y, "Q", (x0 + x1) / 2, y + 60, x1, y), "none", P, 5)
    n = int((x1 - x0) / 80)
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y + 120 * t * (1 - t)  # on the rope
        art += A.path(d("M", x - 26, yy, "L", x + 26, yy, "L", x, yy + 50, "Z"), cols[i % len(cols)],
                      P, 4)
    return art


FLAGS = ["#ff8fb8", "#ffd23f", "#7fe0b8", "#9fd2ff", "#c9a2ff"]


def shelf_with_hats(x, y):
    art = A.rect(x - 150, y, 300, 24, 8, "#e0b0e8", P, INK)
    art += A.path(d("M", x - 110, y, "Q", x - 80, y - 70, x - 50, y, "Z"), "#ffd36e", P, INK)
    art += A.ellipse(x - 80, y - 4, 56, 10, "#ffd36e", P, INK)
    art += A.rect(x + 10, y - 60, 60, 60, 12, "#ff9cc8", P, INK)
    art += A.rect(x + 80, y - 44, 50, 44, 12, "#9fd2ff", P, INK)
    return art


def write_room():
    defs = flat_gradient("wall", "#efe2ff", "#e3d2fb")
    art = wall(PLAY, "wall") + wardrobe_floor(PLAY)
    art += A.ellipse(0, FEET_Y + 10, 300, 70, "#ffb3d1", P, INK)
    art += A.ellipse(0, FEET_Y + 10, 240, 48, "#ffd1e3", None)
    art += wardrobe()
    art += valance(-510, 510, -900, "#ff9cc8", "#ffd23f")
    art += bunting(-480, 480, -720, FLAGS)
    A.write("dress/room", PLAY, art, (0, 0), defs=defs, zoom=1)

    wide = wall(WIDE, "wall") + wardrobe_floor(WIDE)
    for s in (-1, 1):
        wide += shelf_with_hats(s * 800, -250) + shelf_with_hats(s * 1300, 50)
        wide += A.rect(s * 1050 - 110, -700, 220, 300, 100, "#eaf6ff", P, INK * 2)
        wide += hanger(s * 1650, -300, FLAGS[2]) + hanger(s * 1750, -300, FLAGS[0])
        wide += A.path(d("M", s * 1550, -320, "L", s * 1850, -320), "none", "#e8b23a", 14)
    wide += valance(-2110, 2110, -1210, "#ff9cc8", "#ffd23f")
    A.write("dress/room_wide", WIDE, wide, (0, 0), defs=defs, zoom=0.25)


def curtain(s, x_in, x_out, top, bottom):
    """A stage curtain on side s, gathered by a rope at two thirds of its height."""
    tie = top + (bottom - top) * 0.62
    outline = d("M", s * x_out, top, "L", s * x_in, top, "Q", s * (x_in + 30), tie - 120, s * (x_in + 70),
                tie, "Q", s * (x_in + 40), bottom - 80, s * (x_in + 20), bottom, "L", s * x_out, bottom, "Z")
    art = A.path(outline, "#ff6f9f")
    for k in range(1, 4):
        fx = x_in + (x_out - x_in) * k / 4
        art += A.path(d("M", s * fx, top, "Q", s * (fx + 20), tie, s * fx, bottom), "none", "#e0457f", 10)
    return art + A.ellipse(s * (x_in + 80), tie, 30, 18, "#ffd23f", P, INK)


MARQUEE = [(math.cos(math.radians(a)) * 330, -360 - math.sin(math.radians(a)) * 330)
           for a in range(0, 181, 15)]


def write_stage():
    defs = flat_gradient("back", "#6a3f9c", "#b774d8", -889, FLOOR_Y)
    art = A.rect(-500, -889, 1000, FLOOR_Y + 889, 0, "url(#back)", None, 0)
    art += A.twinkles(23, 14, (10, 22)).replace("#fff6c2", "#f3e2ff")
    arch = d("M", -330, FLOOR_Y, "L", -330, -360, "A", 330, 330, 0, 0, 1, 330, -360, "L", 330,
             FLOOR_Y)
    art += A.path(arch, "none", P, 56) + A.path(arch, "none", "#ffcf5a", 40)
    art += "".join(A.circle(x, y, 12, "#fff6c2", P, 4) for x, y in MARQUEE)
    art += A.round_star(0, -720, 70, 30, "#ffd23f", width=INK * 1.4)
    art += stage_floor(-500, 500)
    art += A.ellipse(0, FEET_Y + 10, 280, 62, "#fff6c2", None, 0, ' opacity="0.5"')
    for s in (-1, 1):
        art += curtain(s, 300, 520, -889, FLOOR_Y + 20)
    art += valance(-510, 510, -900, "#e0457f", "#ffd23f")
    A.write("dress/stage", PLAY, art, (0, 0), defs=defs, zoom=1)

    lit = "".join(A.circle(x, y, 26, "#fff6a8", None, 0, ' opacity="0.55"') + A.circle(x, y, 13,
                                                                                     "#ffffff", None)
                  for x, y in MARQUEE)
    A.write("dress/marquee_lit", (-370, -730, 740, 400), lit, (0, -360))

    wide = A.rect(-2100, -1200, 4200, FLOOR_Y + 1200, 0, "url(#back)", None, 0)
    for s in (-1, 1):
        for k in range(4):
            x0 = 500 + k * 420
            wide += curtain(s, x0, x0 + 420, -1200, FLOOR_Y + 20)
    wide += stage_floor(-2100, 2100)
    wide += valance(-2110, 2110, -1210, "#e0457f", "#ffd23f")
    A.write("dress/stage_wide", WIDE, wide, (0, 0), defs=defs, zoom=0.25)


def stage_floor(x0, x1):
    lip = FLOOR_Y + 260
    art = A.rect(x0, FLOOR_Y, x1 - x0, 270, 0, "#f4c08a", None, 0)
    for k in range(1, 4):
        art += A.path(d("M", x0, FLOOR_Y + k * 64, "L", x1, FLOOR_Y + k * 64), "none", "#e3a46a", 6)
    art += A.rect(x0 - 10, lip, x1 - x0 + 20, 46, 0, "#e58f5a", P, INK)
    art += "".join(A.circle(x, lip + 22, 12, "#fff3a0", P, 4) for x in range(x0 + 50, x1, 100))
    art += A.rect(x0, lip + 46, x1 - x0, 1200 - lip, 0, "#4a2a5a", None, 0)
    art += "".join(A.circle(x + row % 2 * 45, y + (x // 50 % 2) * 16, 46, "#3a1f48", None, 0)
                   for row, y in enumerate(range(lip + 110, 1250, 100))
                   for x in range(x0 + 40, x1, 90))  # rows of the audience, to the bottom
    return art


def write_effects():
    bands = ["#ff6f8f", "#ffa64d", "#ffd93f", "#6fdc8c", "#5cb6ff", "#b77cff"]
    art = ""
    for i, col in enumerate(bands):
        r = 380 - i * 30
        art += A.path(d("M", -r, 0, "A", r, r, 0, 0, 1, r, 0), "none", col, 32)
    for s in (-1, 1):
        art += "".join(A.circle(s * 300 + dx, 6 + dy, rr, W, P, INK)
                       for dx, dy, rr in ((-50, 0, 44), (10, -20, 54), (66, 4, 42)))
    A.write("dress/rainbow", (-420, -410, 840, 480), art)
    cone = ('<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            'stop-color="#fffbe0" stop-opacity="0.85"/><stop offset="1" stop-color="#fff3b0" '
            'stop-opacity="0"/></linearGradient>')
    A.write("dress/spotlight", (-180, 0, 360, 1100),
            A.path("M-30 0 L30 0 L180 1100 L-180 1100 Z", "url(#beam)", None, 0), (0, 0), defs=cone)




# ---------------------------------------------------------------- the scenes

CHARACTER_NAMES = [c["name"] for c in A.CHARACTERS]
PANEL_HOLDER = 722  # from the screen edge: the panels show 130 in, their outer rim just off it
PANEL_Y = -810  # below the reference's top edge: the middle of the column between home and next


def sprite(name, order, layer="Character"):
    return {"type": "SpriteRenderer", "sprite": "sprite:" + name, "sortingLayerName": layer,
            "sortingOrder": order}


def image(name, **extra):
    return dict({"type": "Image", "sprite": "sprite:" + name}, **extra)


def button(*actions):
    return {"type": "Button", "onClick": list(actions)}


def call(target, op, arg=None):
    a = {"target": target, "call": op}
    if arg is not None:
        a["arg"] = arg
    return a


def pulse(amplitude=0.06, period=1.2):
    return {"type": "ObjectAnimation", "clips": [{"motion": "Pulse", "amplitude": amplitude,
                                                  "period": period}]}


HAND_RIGHT = ([70, -150], 20)  # from the lower right, for controls at the left edge
HAND_LEFT = ([-190, 10], -80)  # from the left, for controls at the bottom edge


def hint(hid, position, hand=None):
    """The pointing hand over a blinking ring, for a control on the screen; the hand comes from
    the lower left unless `hand` (position, rotation) says otherwise."""
    h = {"id": hid, "prefab": "prefabs/hint_ui.json", "position": position,
         "components": [{"type": "BlinkEffect"}]}
    if hand:
        h["overrides"] = {"hand": {"position": hand[0], "rotation": hand[1]}}
    return h


def backdrop(name):
    return [{"id": name + "_wide", "name": name.capitalize() + "Wide",
             "components": [sprite("dress/%s_wide" % name, 0, "Background")]},
            {"id": name, "name": name.capitalize(),
             "components": [sprite("dress/" + name, 1, "Background")]}]


def wardrobe_prefab():
    """The room's clothes on the figure's layout: the base shirt and trousers, then each category
    with its items, all hidden. Other stations put it on her to show what she chose here."""
    base = [{"id": "base_shirt", "name": "BaseShirt", "position": A.world(A.SHIRT_C),
             "components": [sprite("dress/base_shirt", 30)]},
            {"id": "base_trousers", "name": "BaseTrouser", "position": A.world(A.TROUSERS_C),
             "components": [sprite("dress/base_trousers", 20)]}]
    groups = []
    for c, (group, _, order, items) in enumerate(CATEGORIES):
        children = [{"id": "item_" + name, "name": name, "active": False,
                     "position": A.world(centre(box)), "components": [sprite("dress/" + name, order)]}
                    for name, _, box in items]
        groups.append({"id": "cat%d" % c, "name": group, "children": children})
    return {"id": "wardrobe", "name": "Wardrobe", "components": [{
        "type": "Wardrobe", "Categories": ["@cat%d" % c for c in range(len(CATEGORIES))],
        "BaseShirt": "@base_shirt", "BaseTrousers": "@base_trousers"}], "children": base + groups}


def body():
    figures = [{"id": name, "prefab": "prefabs/character_%s.json" % name, "active": False,
                "overrides": {"shirt": {"active": False}, "trousers": {"active": False}}}
               for name in CHARACTER_NAMES]
    counted = {"cat%d" % c: {"addComponents": [{"type": "CheckActive"}]} for c in range(len(CATEGORIES))}
    wardrobe = {"id": "wardrobe", "prefab": "prefabs/wardrobe.json", "overrides": counted}
    return {"id": "body", "name": "Figure", "position": FIGURE_AT, "children": figures + [wardrobe]}


def category_panel(pid, name, x, categories, extra=(), hint_id=None):
    """`hint_id`: a hint on the panel's first category that rides in with it and goes at the
    first category tapped on it (the item panel still shows the palette chosen before)."""
    children = [{"id": pid + "_bg", "name": "Backing",
                 "components": [image("ui/dress/panel", raycastTarget=False)]}]
    for row, c in enumerate(categories):
        actions = [call("@dressing:Dressing", "Grid1Call", c)]
        if hint_id:
            actions.append(call("@" + hint_id, "SetActive", False))
        tile = {"id": "category%d" % c, "name": "Category%d" % c, "position": [0, 250 - 250 * row],
                "components": [image("ui/dress/category_%d" % c), button(*actions)]}
        if hint_id and row == 0:
            tile["children"] = [hint(hint_id, [0, 0], HAND_RIGHT)]
        children.append(tile)
    return {"id": pid, "name": name, "position": [x, 0], "children": children + list(extra)}


def more_clothes():
    """The way to the second category panel. It rides on the first panel, so it leaves with it
    and stays out of sight whenever a later choice brings it back."""
    return {"id": "more", "name": "MoreClothes", "active": False, "position": [0, -540],
            "components": [image("ui/frame/next"),
                           button(call("@whoosh:AudioSource", "play"),
                                  call("@dressing:Dressing", "ChangeGRids")), pulse()],
            "children": [hint("more_hint", [0, 0], HAND_RIGHT)]}


def palettes():
    out = []
    for c, (_, _, _, items) in enumerate(CATEGORIES):
        tiles = [{"id": "palette%d_bg" % c, "name": "Backing",
                  "components": [image("ui/dress/palette_%d" % c, raycastTarget=False)]}]
        for i, (name, _, _) in enumerate(items):
            tiles.append({"id": "tile_" + name, "name": "Item_" + name, "position": [0, 360 - 240 * i],
                          "components": [image("ui/dress/item_" + name),
                                         button(call("@dressing:Dressing", "GRid2Call", i),
                                                call("@palette%d_hint" % c, "SetActive", False))]})
        tiles.append(hint("palette%d_hint" % c, [0, 360]))
        out.append({"id": "palette%d" % c, "name": "Palette%d" % c, "active": c == 0,
                    "children": tiles})
    return out


def dressing():
    collecins = [{"CollectionOFITems": ["@wardrobe/item_" + name for name, _, _ in items]}
                 for _, _, _, items in CATEGORIES]
    return {"id": "dressing", "name": "Dressing", "components": [{
        "type": "Dressing", "GRid1": "@grid1", "Grid2": "@grid2", "BaseTrouser": "@wardrobe/base_trousers",
        "BaseShirt": "@wardrobe/base_shirt", "finalBtn": "@frame/next", "FirstFinalBtn": "@more",
        "GRid3": "@grid3", "finalBtnCollection": "@end_buttons", "Body": "@body",
        "Collecins": collecins, "RainBow": "@rainbow:ParticleEffect",
        "CharacterCollection": ["@" + name for name in CHARACTER_NAMES]}]}


def idle_hints():
    """What the hand points at again when she waits: the way on when it shows, then the
    second panel's categories until one is chosen there, else the first item of the palette
    that is open."""
    def step(hint_id, when):
        return {"Hint": "@" + hint_id, "When": "@" + when}
    steps = [step("done_hint", "frame/next"), step("more_hint", "more")]
    steps += [step("palette%d_hint" % c, "tile_" + CATEGORIES[c][3][0][0]) for c in (3, 4, 5)]
    steps.append(step("second_hint", "category3"))
    steps += [step("palette%d_hint" % c, "tile_" + CATEGORIES[c][3][0][0]) for c in (0, 1, 2)]
    return {"id": "hints", "name": "IdleHints", "components": [{"type": "IdleHint", "Steps": steps}]}


def finger_stars():
    return {"id": "finger_stars", "name": "FingerStars", "components": [
        {"type": "ParticleEffect", "sprite": "sprite:fx/star", "playOnAwake": False, "loop": True,
         "duration": 1, "emissionRate": 28, "maxParticles": 60, "lifetime": 0.6, "startSpeed": 1.4,
         "speedVariation": 0.6, "spread": 360, "gravity": 1.5, "startSize": 0.5, "endSize": 0.1,
         "sizeVariation": 0.4, "startColor": "#ffffff", "endColor": "#ffffff00",
         "tints": ["#fff3a0", "#ffc2dd", "#c9f2ff", "#e4d6ff"], "twinkle": 0.3, "seed": 29,
         "sortingLayerName": "Effects", "sortingOrder": 50},
        {"type": "StarParticle"}]}


def rainbow():
    return {"id": "rainbow", "name": "RainBow", "position": [0, 3.0], "components": [
        {"type": "ParticleEffect", "sprite": "sprite:dress/rainbow", "playOnAwake": False,
         "loop": False, "duration": 0.5, "emissionRate": 0, "bursts": [{"time": 0, "count": 1}],
         "maxParticles": 1, "lifetime": 8, "startSpeed": 0, "startSize": 7, "endSize": 10,
         "startColor": "#ffffff", "endColor": "#ffffff00", "seed": 5,
         "sortingLayerName": "Background", "sortingOrder": 5}]}


def end_buttons():
    to_stage = [call("@dressing:Dressing", "CallingObjectTONOtDestroy"),
                call("@frame/nav:NextSceneCalling", "SelectAscene", 8),
                # nothing else may lead away once the figure is kept for the stage
                call("@end_buttons", "SetActive", False), call("@frame/home", "SetActive", False)]
    # Home stays where it always is, at the top left: one way out, not a second one down here.
    return {"id": "end_buttons", "name": "EndButtons", "active": False, "children": [
        {"id": "to_stage", "name": "ToShowcase", "position": [300, 230],
         "components": [image("ui/dress/showcase"), button(*to_stage), pulse(0.07, 1.1)],
         "children": [dict(hint("stage_hint", [0, 0], HAND_LEFT), scale=1.3)]}]}


def dress_up_scene():
    whoosh = call("@whoosh:AudioSource", "play")
    frame = {"id": "frame", "prefab": "prefabs/station_frame.json", "overrides": {
        # The panels keep to the side edges at the height they have on the 9:16 reference, so
        # that on a taller phone they stay beside her body instead of rising to her hair.
        "canvas": {"children": [
            {"id": "category_holder", "name": "CategoryPanels",
             "position": [-540 + PANEL_HOLDER, 960 + PANEL_Y],
             "components": [{"type": "ScreenAnchor", "edge": [-1, 0]}], "children": [
                 category_panel("grid1", "Grid1", -592, [0, 1, 2], [more_clothes()]),
                 category_panel("grid3", "Grid3", -1369, [3, 4, 5], hint_id="second_hint")]},
            {"id": "item_holder", "name": "ItemPanel",
             "position": [540 - PANEL_HOLDER, 960 + PANEL_Y],
             "components": [{"type": "ScreenAnchor", "edge": [1, 0]}], "children": [
                 {"id": "grid2", "name": "Grid2", "position": [592, 0], "children": palettes()}]}]},
        "next": {"active": False, "components": {
            "Image": {"sprite": "sprite:ui/dress/done"},
            "Button": {"onClick": [whoosh, call("@dressing:Dressing", "FinalScene")]}},
            "children": [hint("done_hint", [0, 0])]},
        "bottom": {"children": [end_buttons()]}}}
    objects = [frame] + backdrop("room") + [
        body(), dressing(), idle_hints(), rainbow(), finger_stars(),
        {"id": "whoosh", "name": "Whoosh", "components": [
            {"type": "AudioSource", "clip": "audio:whoosh", "volume": 0.7}]}]
    return {"objects": objects}


def camera_parts(leave):
    """The camera on the showcase (game/photo/photo_camera.h): its button at the bottom-left,
    across from the one that leads on, the album button at the top-right that the photo flies
    into (it opens the album, which leads back to the selection), the card that shows the photo
    and the flash over everything. The two buttons show with the arrow, once her moment is over
    (FinalScene). Returns the frame's overrides and the scene's objects."""
    click = call("@frame/click:AudioSource", "play")
    overrides = {
        "bottom_left": {"children": [
            {"id": "camera", "name": "Camera", "active": False,
             "position": [140, 400],
             "components": [image("ui/photo/camera"),
                            button(call("@photo:PhotoCamera", "TakePhoto")), pulse(0.05, 1.6)]}]},
        "top_right": {"children": [
            {"id": "album", "name": "AlbumButton", "active": False,
             "position": [-130, -130],
             "components": [image("ui/photo/album"),
                            button(click, leave[0], call("@photo:AlbumLink", "Open"))]}]},
        "canvas": {"children": [
            {"id": "photo_card", "name": "PhotoCard", "active": False,
             "components": [{"type": "RectTransform", "size": [540, 720]},
                            {"type": "Image", "raycastTarget": False}]},
            {"id": "flash", "name": "Flash", "active": False,
             "components": [{"type": "RectTransform", "size": [1080, 1920]},
                            {"type": "ScreenAnchor", "stretchWidth": True, "stretchHeight": True},
                            {"type": "Image", "color": "#ffffff", "raycastTarget": False}]}]}}
    objects = [
        {"id": "photo", "name": "PhotoCamera", "components": [
            {"type": "PhotoCamera", "button": "@camera:Image",
             "fullSprite": "sprite:ui/photo/camera_full", "flash": "@flash:Image",
             "shutter": "@shutter:AudioSource", "landing": "@landing:AudioSource",
             "card": "@photo_card:Image", "albumButton": "@album",
             "frame": "sprite:ui/photo/card", "font": "font:comic",
             "viewCentre": [0, -0.35], "viewHeight": 12.0},
            {"type": "AlbumLink", "albumScene": 9, "returnTo": 2}]},
        {"id": "shutter", "name": "Shutter", "components": [
            {"type": "AudioSource", "clip": "audio:shutter"}]},
        {"id": "landing", "name": "PhotoLanding", "components": [
            {"type": "AudioSource", "clip": "audio:task_sparkle", "volume": 0.6}]}]
    return overrides, objects


def showcase_scene():
    leave = [call("@final:FinalScene", "ForDestroying"),
             call("@frame/nav:NextSceneCalling", "SelectAscene", 2)]
    photo_overrides, photo_objects = camera_parts(leave)
    frame = {"id": "frame", "prefab": "prefabs/station_frame.json", "overrides": {
        "next": {"active": False, "components": {"Button": {"onClick": leave}},
                 "children": [hint("next_hint", [0, 0])]},
        # The arrow is the one way on, to the selection: a home button beside it led there too.
        "home": {"active": False}, **photo_overrides}}
    lights = [{"id": "spot_%s" % side, "name": "Spotlight", "position": [s * 4.4, 8.9],
               "rotation": -s * 22,  # towards the middle of the stage
               "components": [sprite("dress/spotlight", 4, "Background"),
                              {"type": "ObjectAnimation", "clips": [
                                  {"motion": "Swing", "amplitude": 9, "period": 3.2,
                                   "phase": 0.25 if s < 0 else 0.75}]}]}
              for side, s in (("left", -1), ("right", 1))]
    marquee = {"id": "marquee", "name": "Marquee", "position": [0, 3.6],
               "components": [{"type": "BlinkEffect"}],
               "children": [{"id": "marquee_lit", "name": "MarqueeLit",
                             "components": [sprite("dress/marquee_lit", 3, "Background")]}]}
    confetti = {"id": "confetti", "name": "StageConfetti", "position": [0, 9.4], "components": [
        {"type": "ParticleEffect", "sprite": "sprite:fx/confetti", "playOnAwake": True, "loop": True,
         "duration": 2, "emissionRate": 40, "bursts": [{"time": 0, "count": 30}], "maxParticles": 300,
         "lifetime": 7, "startSpeed": 3,
         "speedVariation": 0.5, "direction": -90, "spread": 30, "gravity": 0.6, "startSize": 0.45,
         "endSize": 0.4, "sizeVariation": 0.3, "emitArea": [20, 0.5], "startColor": "#ffffff",
         "endColor": "#ffffffc0",
         "tints": ["#ff6fa8", "#ffd23f", "#5fe0b0", "#5fb4ff", "#b77bff", "#ff9a4d"],
         "wobble": 0.35, "wobbleRate": 0.8, "seed": 17, "sortingLayerName": "Effects",
         "sortingOrder": 20}]}
    stage = {"id": "final", "name": "FinalScene",
             "components": [{"type": "FinalScene", "FinalBtn": "@frame/next",
                             "Landing": "@applause:AudioSource",
                             "ShownAfter": ["@camera", "@album"]}]}
    applause = {"id": "applause", "name": "Applause", "components": [
        {"type": "AudioSource", "clip": "audio:applause", "volume": 0.9}]}
    cheer = {"id": "cheer", "name": "Cheer", "components": [
        {"type": "AudioSource", "clip": "audio:greet_so_pretty", "playOnAwake": True, "volume": 0.9}]}
    return {"objects": [frame] + backdrop("stage") + lights + [marquee, confetti, stage, cheer,
                                                               applause, finger_stars()]
            + photo_objects}


def write_scenes():
    A.write_scene("prefabs/wardrobe.json", wardrobe_prefab(), __file__)
    A.write_scene("dress_up.json", dress_up_scene(), __file__)
    A.write_scene("showcase.json", showcase_scene(), __file__)


def write_all():
    write_items()
    write_ui()
    write_room()
    write_stage()
    write_effects()
    write_scenes()
