"""Art of the face spa: the spa room, the counter in front of the character, her towel, the
hairband (the one in the hand, the one drawn in place and each character's hair combed back under
it), the plate and cucumber slices, the shower head and its droplets, the dirt on her face, the
green face mask that the canvas reveals, and the mask bottle.

World art is in character space where it sits on the figure (100 px per unit, y down, origin at
the base of the neck); the figures of the spa stand at scale FIGURE_SCALE. Props are drawn at
their size in the world."""
import math

import make_art as A

FIGURE_SCALE = 1.6
MINT, TEAL, SAND = "#c8f1e4", "#7fd6c2", "#ffe9cf"
GREEN, LEAF = "#8fd46a", "#58b84e"
BAND = "#ff7eb9"

# The face mask: an ellipse over the face from the chin to just under the hairband line, with
# the lips left free. The canvas shows its texture on a quad of exactly this box.
MASK_C = (0, -158)
MASK_R = (138, 128)


def rng(seed):
    x = seed
    while True:
        x = (x * 1103515245 + 12345) % 2147483648
        yield x


# ---------------------------------------------------------------- the room


def wall(x0, y0, w, h):
    """Tiles of two mints with a wood wainscot, for any box of the room (px, y down)."""
    art = A.rect(x0, y0, w, h, 0, MINT, None, 0)
    for i, x in enumerate(range(int(x0) - int(x0) % 120, int(x0 + w), 120)):
        art += A.rect(x, y0, 60, h, 0, "#b9ead9", None, 0, ' opacity="0.55"')
    return art


def backdrop_far():
    """The room past the play area, for every screen shape: drawn coarse."""
    x0, y0, w, h = -2100, -1200, 4200, 2400
    art = wall(x0, y0, w, h)
    art += A.rect(x0, 250, w, 950, 0, "#e3b58f", None, 0)  # wood panelling below the dado
    for x in range(x0, x0 + w, 160):
        art += A.rect(x, 250, 8, 950, 0, "#cf9a72", None, 0)
    art += A.rect(x0, 236, w, 28, 0, "#fff3e3", A.PLUM, A.INK)
    g = rng(5)
    for _ in range(26):  # leaves and lights over the whole wall
        v = next(g)
        cx, cy = x0 + v % w, y0 + 60 + (v // w) % 800
        if abs(cx) < 520:
            continue
        art += A.sparkle(cx, cy, 18 + v % 20, "#fffbe0", None, 0)
    for sx in (-1, 1):  # bamboo far out on both sides
        for k in range(3):
            x = sx * (1250 + k * 230)
            art += bamboo(x, -1200, 1450)
    return art


def bamboo(x, top, length, col="#9ad66b"):
    art = A.rect(x - 22, top, 44, length, 18, col, A.PLUM, A.INK)
    for y in range(int(top) + 160, int(top + length), 190):
        art += A.path("M%s %s L%s %s" % (A.f(x - 22), A.f(y), A.f(x + 22), A.f(y)), "none", A.PLUM, 5)
        side = 1 if (y // 190) % 2 else -1
        art += A.path("M%s %s q%s -60 %s -90 q-%s 50 -%s 90 Z" % (
            A.f(x + side * 20), A.f(y), A.f(side * 60), A.f(side * 140), A.f(side * 60),
            A.f(side * 140)), LEAF, A.PLUM, 5)
    return art


def candle(cx, base, h, col="#fff0d8"):
    return (A.rect(cx - 26, base - h, 52, h, 12, col, A.PLUM, A.INK)
            + A.path("M%s %s q-16 -26 0 -52 q16 26 0 52 Z" % (A.f(cx), A.f(base - h - 6)), "#ffcf3f",
                     A.PLUM, 4)
            + A.circle(cx, base - h - 26, 40, "#fff6a8", None, 0, ' opacity="0.35"'))


def rolled_towel(cx, cy, r, col):
    return (A.circle(cx, cy, r, col, A.PLUM, A.INK) + A.circle(cx, cy, r * 0.55, A.light(col, 0.4),
                                                              A.shade(col, 0.2), 4)
            + A.circle(cx, cy, r * 0.2, A.shade(col, 0.15), None))


def stones(cx, base):
    art = ""
    for dx, w, h, col in ((0, 150, 60, "#b9b0c9"), (10, 120, 50, "#d3cbe0"), (-6, 90, 40, "#a89ebb")):
        art += A.ellipse(cx + dx, base - h / 2, w / 2, h / 2, col, A.PLUM, A.INK)
        base -= h - 6
    return art


def orchid(cx, base):
    art = A.path("M%s %s Q%s %s %s %s" % (A.f(cx), A.f(base - 60), A.f(cx + 30), A.f(base - 220),
                                          A.f(cx + 90), A.f(base - 280)), "none", "#6c9c4a", 8)
    for k, (dx, dy) in enumerate(((40, -200), (80, -262), (100, -300))):
        px, py = cx + dx, base + dy
        for a in range(5):
            ang = math.radians(a * 72 - 90)
            art += A.ellipse(px + 20 * math.cos(ang), py + 20 * math.sin(ang), 16, 22, "#f7b6e6",
                             A.PLUM, 4, ' transform="rotate(%s %s %s)"' % (
                                 A.f(a * 72), A.f(px + 20 * math.cos(ang)),
                                 A.f(py + 20 * math.sin(ang))))
        art += A.circle(px, py, 8, "#ffd23f", A.PLUM, 3)
    art += A.path("M%s %s L%s %s L%s %s L%s %s Z" % (A.f(cx - 60), A.f(base - 70), A.f(cx + 60),
                                                     A.f(base - 70), A.f(cx + 45), A.f(base),
                                                     A.f(cx - 45), A.f(base)),
                  "#ffffff", A.PLUM, A.INK)
    for s in (-1, 1):
        art += A.path("M%s %s q%s -40 %s -30" % (A.f(cx), A.f(base - 70), A.f(s * 40), A.f(s * 90)),
                      LEAF, A.PLUM, 5)
    return art


def backdrop():
    """The play area, detailed: tiled wall with a soft arch behind the head, shelves with
    towels and candles on the left, stones and an orchid on the right, hanging leaves."""
    x0, y0, w, h = -500, -889, 1000, 1778
    art = wall(x0, y0, w, h)
    art += A.rect(x0, 250, w, 640, 0, "#e3b58f", None, 0)
    for x in range(x0, x0 + w, 160):
        art += A.rect(x, 250, 8, 640, 0, "#cf9a72", None, 0)
    art += A.rect(x0, 236, w, 28, 0, "#fff3e3", A.PLUM, A.INK)
    art += A.path("M-330 250 V-380 A330 330 0 0 1 330 -380 V250 Z", "#e9fbf4", "#9fdcc8", 10)
    art += A.path("M-280 250 V-370 A280 280 0 0 1 280 -370 V250 Z", "none", "#ffffff", 8,
                  ' opacity="0.7"')
    for side in (-1, 1):  # shelves
        art += A.rect(side * 420 - 70, -330, 140, 20, 8, "#e3b58f", A.PLUM, A.INK)
        art += A.rect(side * 420 - 70, 20, 140, 20, 8, "#e3b58f", A.PLUM, A.INK)
    art += rolled_towel(-455, -372, 38, "#ffc2dd") + rolled_towel(-385, -372, 38, "#c9ecff")
    art += rolled_towel(-420, -432, 38, "#fff3c4")
    art += candle(-450, 20, 70) + candle(-385, 20, 110, "#ffe1f0")
    art += stones(420, -330) + orchid(390, 20)
    for x, length in ((-470, 160), (-400, 230), (380, 200), (460, 140)):  # hanging ivy
        art += A.path("M%s -889 Q%s %s %s %s" % (A.f(x), A.f(x + 30), A.f(-889 + length / 2),
                                                 A.f(x), A.f(-889 + length)), "none", "#6c9c4a", 6)
        for k in range(int(length // 45)):
            y = -880 + k * 45
            s = 1 if k % 2 else -1
            art += A.ellipse(x + s * 14, y, 16, 10, LEAF, A.PLUM, 4,
                             ' transform="rotate(%s %s %s)"' % (s * 30, A.f(x + s * 14), A.f(y)))
    g = rng(11)
    for _ in range(14):
        v = next(g)
        cx, cy = -480 + v % 960, -860 + (v // 960) % 600
        if abs(cx) > 300:
            art += A.sparkle(cx, cy, 12 + v % 14, "#fffbe0", None, 0)
    for cx, cy in ((-250, -600), (250, -640), (-180, -760), (200, -520)):  # soap bubbles
        art += A.circle(cx, cy, 22, "#ffffff", "#9fdcc8", 4, ' fill-opacity="0.4"')
    return art


def counter():
    """The spa counter in front of the character, its top at world y -4.2, running on to the
    edges of any screen."""
    x0, w = -2100, 4200
    art = A.rect(x0, 500, w, 700, 0, "#ffd6e6", A.PLUM, A.INK)
    for x in range(x0 + 60, x0 + w, 300):  # doors down past the bottom of the tallest screen
        art += A.rect(x, 560, 240, 700, 30, "#ffe6f0", "#f2b5cf", 6)
        art += A.circle(x + 120, 640, 12, "#ffd23f", A.PLUM, 4)
    art += A.rect(x0, 420, w, 90, 36, "#fff8fb", A.PLUM, A.INK)
    art += A.rect(x0, 486, w, 12, 0, "#f7d7e6", None, 0)
    for x in range(x0, x0 + w, 90):  # a little marble in the top
        art += A.path("M%s 440 q30 18 60 6" % A.f(x), "none", "#f3e3ec", 4)
    return art


# ---------------------------------------------------------------- on the figure


def towel_wrap():
    d = ("M-165 60 Q-150 -6 -40 -8 Q0 40 40 -8 Q150 -6 165 60 L172 240 Q0 262 -172 240 Z")
    art = A.path(d, "#ffffff", A.PLUM, A.INK)
    art += A.path("M-40 -8 Q-10 120 60 236", "none", "#f2d3e3", 8)
    for y in (90, 150, 205):
        art += A.path("M-150 %s Q0 %s 150 %s" % (y, y + 18, y), "none", "#ffb8da", 8, ' opacity="0.7"')
    g = rng(3)
    for _ in range(18):
        v = next(g)
        art += A.circle(-140 + v % 280, 30 + (v // 280) % 200, 5, "#f5e6ef", None)
    return art


def band_arc():
    """The hairband along the forehead line, as the character wears it."""
    return "M-150 -250 C-150 -330 150 -330 150 -250"


def bow(cx, cy, s, col):
    art = ""
    for sgn in (-1, 1):
        art += A.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            A.f(cx), A.f(cy), A.f(cx + sgn * 70 * s), A.f(cy - 60 * s), A.f(cx + sgn * 80 * s),
            A.f(cy), A.f(cx + sgn * 70 * s), A.f(cy + 60 * s), A.f(cx), A.f(cy)),
            col, A.PLUM, A.INK)
        art += A.path("M%s %s Q%s %s %s %s" % (
            A.f(cx + sgn * 24 * s), A.f(cy - 14 * s), A.f(cx + sgn * 50 * s), A.f(cy - 30 * s),
            A.f(cx + sgn * 62 * s), A.f(cy - 8 * s)), "none", A.shade(col, 0.2), 5)
    return art + A.circle(cx, cy, 20 * s, A.shade(col, 0.1), A.PLUM, A.INK)


def hairband_art():
    """Band with polka dots and a bow on the left; placed at the forehead line (0, -295)."""
    arc = band_arc()
    art = A.path(arc, "none", A.PLUM, 46) + A.path(arc, "none", BAND, 34)
    for t in (0.12, 0.3, 0.5, 0.7, 0.88):  # dots along the band
        x = -150 + 300 * t
        y = -250 - 80 * (1 - (2 * t - 1) ** 2) * 0.75
        art += A.circle(x, y, 6, "#ffffff", None)
    return art + bow(-118, -292, 0.8, "#ffd23f")


def hair_combed_back(c):
    """The top of her hair with the fringe combed back under the band."""
    h, style = c["hair"], c["style"]
    d = "M-158 -236 C-175 -395 175 -395 158 -236 Q0 -300 -158 -236 Z"
    shapes = [A.blob_path(d)]
    if style == "curly":
        for i in range(9):
            a = math.radians(-170 + i * 160 / 8)
            shapes.append(A.blob_circle(math.cos(a) * 150, -250 + math.sin(a) * 120, 34))
    art = A.outlined(shapes, h)
    for k in (-70, -20, 30, 80):  # combed lines
        art += A.path("M%s -290 Q%s -350 %s -372" % (A.f(k), A.f(k * 0.8), A.f(k * 0.4)), "none",
                      A.shade(h, 0.25), 5)
    return art + A.path("M-95 -330 Q-40 -356 30 -352", "none", A.mix(h, "#fff3e6", 0.45), 12,
                        ' opacity="0.8"')


def dirt():
    """Mud smudges on forehead, cheeks, nose and chin; pivot at the head centre."""
    art = ""
    for cx, cy, rx, ry, rot in ((-40, -262, 70, 26, -8), (60, -250, 46, 20, 12),
                                (-96, -130, 44, 30, 20), (100, -136, 40, 26, -15),
                                (0, -128, 22, 16, 0), (20, -50, 50, 20, 4), (-128, -190, 16, 14, 0),
                                (130, -200, 14, 12, 0)):
        art += A.ellipse(cx, cy, rx, ry, "#a9774f", None, 0,
                         ' opacity="0.8" transform="rotate(%s %s %s)"' % (rot, cx, cy))
        art += A.ellipse(cx - rx * 0.3, cy - ry * 0.2, rx * 0.35, ry * 0.3, "#c99a6e", None, 0,
                         ' opacity="0.8"')
    g = rng(9)
    for _ in range(24):
        v = next(g)
        x, y = -120 + v % 240, -280 + (v // 240) % 250
        if any(abs(x - ex) < 50 and abs(y - ey) < 56 for ex, ey in A.EYES):
            continue  # the eyes stay clear
        art += A.circle(x, y, 5 + v % 6, "#8b5e3c", None, 0, ' opacity="0.7"')
    return art


def face_mask():
    """The green paste, filling its box edge to edge (the canvas texture), the lips left free."""
    cx, cy = MASK_C
    rx, ry = MASK_R
    defs = ('<mask id="lips"><rect x="-200" y="-400" width="400" height="400" fill="white"/>'
            '<ellipse cx="0" cy="-95" rx="46" ry="22" fill="black"/></mask>')
    art = '<g mask="url(#lips)">'
    art += A.ellipse(cx, cy, rx, ry, "#8fd87a", None)
    g = rng(17)
    for _ in range(40):
        v = next(g)
        a, r = (v % 360) * math.pi / 180, ((v // 360) % 100) / 100
        x, y = cx + math.cos(a) * rx * 0.85 * r, cy + math.sin(a) * ry * 0.85 * r
        art += A.circle(x, y, 6 + v % 12, "#b5ea9a", None, 0, ' opacity="0.8"')
    for x, y in ((-60, -200), (60, -200), (0, -140)):  # cucumber-seed sparkles
        art += A.ellipse(x, y, 8, 5, "#e4ffd0", None)
    art += "</g>"
    return defs, art


# ---------------------------------------------------------------- props (world size)


def plate():
    return (A.ellipse(0, 10, 190, 70, "#3a1f3d", None, 0, ' opacity="0.15"')
            + A.ellipse(0, 0, 190, 68, "#ffffff", A.PLUM, A.INK)
            + A.ellipse(0, -4, 140, 44, "#e7f6ff", "#b9dcff", 6)
            + "".join(A.circle(150 * math.cos(a), 50 * math.sin(a), 6, "#9fd2ff", None)
                      for a in [i * math.pi / 6 for i in range(12)]))


def cucumber_slice(r=85):
    art = A.circle(0, 0, r, "#4fae4a", A.PLUM, A.INK) + A.circle(0, 0, r * 0.84, "#d7f5b0", None)
    art += A.circle(0, 0, r * 0.84, "none", "#9fdc7a", 6)
    for i in range(6):
        a = i * math.pi / 3
        x, y = r * 0.45 * math.cos(a), r * 0.45 * math.sin(a)
        art += A.ellipse(x, y, r * 0.08, r * 0.14, "#f4ffe6", "#a8d98a", 2,
                         ' transform="rotate(%s %s %s)"' % (A.f(math.degrees(a) + 90), A.f(x), A.f(y)))
    return art + A.path("M%s %s A%s %s 0 0 1 %s %s" % (A.f(-r * 0.6), A.f(-r * 0.35), A.f(r * 0.7),
                                                       A.f(r * 0.7), A.f(-r * 0.1), A.f(-r * 0.68)),
                        "none", "#ffffff", 8, ' opacity="0.7"')


def shower_head():
    """A hand shower, its round head low on the left facing down-left; the spray comes out at
    (-60, 50)."""
    art = A.path("M40 -10 Q110 -60 130 -140", "none", A.PLUM, 56) + A.path(
        "M40 -10 Q110 -60 130 -140", "none", "#9fd2ff", 42)
    art += A.path("M52 -20 Q108 -62 122 -120", "none", "#ffffff", 10, ' opacity="0.6"')
    art += A.path("M105 -150 Q160 -200 200 -160", "none", "#c9b8e8", 18)  # hose
    art += A.ellipse(-20, 10, 78, 62, "#d7ecff", A.PLUM, A.INK, ' transform="rotate(-35 -20 10)"')
    art += A.ellipse(-34, 24, 56, 40, "#b9dcff", A.PLUM, 5, ' transform="rotate(-35 -34 24)"')
    for dx, dy in ((-52, 30), (-34, 14), (-16, 36), (-40, 46), (-22, 54), (-56, 10)):
        art += A.circle(dx, dy, 5, "#5a8fd8", None)
    return art + A.circle(8, -22, 12, "#ffffff", None, 0, ' opacity="0.8"')


def droplet():
    return A.path("M0 -26 Q20 2 12 14 Q0 26 -12 14 Q-20 2 0 -26 Z", "#bfe6ff", "#5cb6ff", 4)


# ---------------------------------------------------------------- UI


def mask_bottle():
    """A jar of green mask with a cucumber on its label (UI units)."""
    art = A.rect(40, 80, 200, 250, 60, "#a8e6a0", A.PLUM, A.UI_INK)
    art += A.rect(60, 40, 160, 60, 20, "#ff9ec4", A.PLUM, A.UI_INK)
    art += A.rect(70, 150, 140, 120, 40, "#ffffff", A.PLUM, 6)
    art += A.circle(140, 210, 42, "#4fae4a", A.PLUM, 6) + A.circle(140, 210, 34, "#d7f5b0", None)
    for i in range(6):
        a = i * math.pi / 3
        art += A.circle(140 + 18 * math.cos(a), 210 + 18 * math.sin(a), 5, "#f4ffe6", None)
    art += A.rect(62, 96, 22, 200, 11, "#ffffff", None, 0, ' opacity="0.45"')
    art += A.path("M140 40 Q150 0 190 8 Q170 40 140 40 Z", LEAF, A.PLUM, 6)
    return art + A.sparkle(236, 60, 24)


def write_all():
    A.write("spa/backdrop_far", (-2100, -1200, 4200, 2400), backdrop_far(), (0, 0), zoom=0.25)
    A.write("spa/backdrop", (-500, -889, 1000, 1778), backdrop(), (0, 0), zoom=1)
    A.write("spa/counter", (-2100, 400, 4200, 800), counter(), (0, 400), zoom=0.5)
    A.write("spa/towel", (-180, -20, 360, 290), towel_wrap(), (0, 0))
    A.write("spa/hairband", (-190, -365, 380, 160), hairband_art(), (0, -295))
    for c in A.CHARACTERS:
        A.write("spa/hair_combed_%s" % c["name"], (-190, -400, 380, 180), hair_combed_back(c),
                (0, -295))
    A.write("spa/dirt", (-180, -330, 360, 330), dirt(), A.HEAD_C)
    cx, cy = MASK_C
    rx, ry = MASK_R
    defs, art = face_mask()
    # 256 x 256 drawing px: a 512 x 512 texture, stretched over the mask's box by the quad.
    sx, sy = 256 / (2 * rx), 256 / (2 * ry)
    A.write("spa/face_mask", (0, 0, 256, 256),
            '<g transform="scale(%.5f %.5f) translate(%s %s)">%s</g>' % (
                sx, sy, A.f(rx - cx), A.f(ry - cy), art), defs=defs, material=True)
    A.write("spa/plate", (-200, -80, 400, 165), plate())
    A.write("spa/cucumber", (-92, -92, 184, 184), cucumber_slice())
    A.write("spa/shower", (-110, -190, 330, 280), shower_head(), (0, 0))
    A.write("spa/droplet", (-22, -30, 44, 50), droplet())
    A.write("ui/spa/mask_bottle", (0, 0, 280, 350), mask_bottle())
