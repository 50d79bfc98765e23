"""The hair salon: its room, mirror, chair, shelves and shower trolley, the soap, bubbles, spray
and particle sprites, the seven tool buttons and the six colour swatches, and the scene itself
(scenes/hair_salon.json), written from the same positions so that art and scene never drift.
Edit this script, not the scene file: python3 scripts/make_art.py && python3 scripts/make_catalogue.py.

World art is drawn in world units x 100 (y down in SVG); UI art in UI units.
"""
import math

import make_art as A

PLUM, WHITE = A.PLUM, A.WHITE
f = A.f

# Where the character stands (her origin, the base of the neck) and the shower rests.
FIGURE = (0.0, -0.6)
SHOWER_REST = (-3.55, -1.7)
# Props of the detailed play area: name -> (x from, y from, x to, y to) in world units.
PROPS = {
    "mirror": (-3.3, -0.4, 3.3, 7.4),
    "shelf_left": (-5.2, 1.2, -3.0, 6.4),
    "shelf_right": (3.0, 1.2, 5.2, 6.4),
    "chair": (-2.6, -7.0, 2.6, 0.4),
    "trolley": (-4.9, -6.0, -2.3, -1.6),
    "lamp": (2.9, -6.2, 5.3, -0.6),
}
WALL, WALL_STRIPE, FLOOR, FLOOR_LINE = "#ffe6f2", "#ffd6ea", "#d9b3e6", "#c89bd9"
FLOOR_Y = -5.4  # world y of the skirting line


def W(x, y):
    """World point to SVG drawing units."""
    return x * 100, -y * 100


def box_of(name):
    x0, y0, x1, y1 = PROPS[name]
    return (x0 * 100, -y1 * 100, (x1 - x0) * 100, (y1 - y0) * 100)


def centre(name):
    x0, y0, x1, y1 = PROPS[name]
    return ((x0 + x1) / 2, (y0 + y1) / 2)


def write_prop(name, art):
    cx, cy = centre(name)
    A.write("hair/" + name, box_of(name), art, W(cx, cy), zoom=1)


# ---------------------------------------------------------------- the room


def room():
    """The whole room at low resolution, past the play area on every side."""
    art = A.rect(-2100, -1200, 4200, 2400, 0, WALL, None, 0)
    for i in range(-21, 21):
        art += A.rect(i * 100 + 20, -1200, 50, 1200 + FLOOR_Y * -100, 0, WALL_STRIPE, None, 0)
    for i in range(-10, 11):  # little hearts in the wallpaper
        for j in range(0, 6):
            x, y = i * 200 + (100 if j % 2 else 0), -1100 + j * 200
            art += A.path(A.heart_path(x, y, 14), "#ffc2dc", None, 0)
    fy = -FLOOR_Y * 100
    art += A.rect(-2100, fy - 40, 4200, 60, 0, "#f7b7d6", PLUM, A.INK)  # skirting
    art += A.rect(-2100, fy + 20, 4200, 1200, 0, FLOOR, None, 0)
    for k in range(1, 8):
        art += A.path("M-2100 %s L2100 %s" % (f(fy + 20 + k * k * 12), f(fy + 20 + k * k * 12)),
                      "none", FLOOR_LINE, 5)
    for i in range(-21, 22):
        art += A.path("M%s %s L%s 1200" % (f(i * 100), f(fy + 20), f(i * 260)), "none", FLOOR_LINE, 4)
    for x in (-1500, -900, 900, 1500):  # far shelves and frames on the wall
        art += A.rect(x - 160, -420, 320, 22, 8, "#e8a8c8", PLUM, A.INK)
        for k, col in enumerate(("#8fd3ff", "#ffb3d6", "#b9f0c0")):
            art += A.rect(x - 130 + k * 95, -520, 60, 100, 16, col, PLUM, A.INK)
        art += A.rect(x - 120, -900, 240, 300, 30, "#fff6fb", PLUM, A.INK)
        art += A.path(A.heart_path(x, -750, 60), "#ff9fc8", PLUM, A.INK)
    return art


def mirror():
    x0, y0, x1, y1 = [v * 100 for v in PROPS["mirror"]]
    w = x1 - x0
    frame = A.path(A.arch(x0 + 20, -y1 + 20, w - 40, (y1 - y0) - 40), "#ffd46e", PLUM, A.INK * 1.5)
    glass = A.path(A.arch(x0 + 60, -y1 + 60, w - 120, (y1 - y0) - 120), "#dff1ff", PLUM, A.INK)
    shine = (A.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(x0 + 110), f(-y0 - 160), f(x0 + 330),
                                                      f(-y1 + 260), f(x0 + 400), f(-y1 + 300),
                                                      f(x0 + 180), f(-y0 - 120)),
                    WHITE, None, 0, ' opacity="0.55"')
             + A.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(x1 - 200), f(-y0 - 300), f(x1 - 110),
                                                        f(-y0 - 560), f(x1 - 90), f(-y0 - 500),
                                                        f(x1 - 170), f(-y0 - 260)),
                      WHITE, None, 0, ' opacity="0.45"'))
    bulbs = ""
    r = (w - 40) / 2
    cx, cy = (x0 + x1) / 2, -y1 + 20 + r
    for k in range(9):  # vanity bulbs round the arch
        a = math.radians(180 + k * 22.5)
        bulbs += A.circle(cx + (r - 18) * math.cos(a), cy + (r - 18) * math.sin(a), 22, "#fff7c2",
                          PLUM, 5)
    for yy in range(int(cy + 120), int(-y0 - 80), 170):
        for xx in (x0 + 38, x1 - 38):
            bulbs += A.circle(xx, yy, 22, "#fff7c2", PLUM, 5)
    top = A.sparkle(cx, -y1 + 10, 40, "#fff17a")
    return frame + glass + shine + bulbs + top


def shelf(side):
    x0, y0, x1, y1 = [v * 100 for v in PROPS["shelf_" + side]]
    art = ""
    for k, y in enumerate((-y0 - 250, -y0 - 30)):
        art += A.rect(x0 + 10, y, x1 - x0 - 20, 26, 10, "#e8a8c8", PLUM, A.INK)
        art += A.path("M%s %s L%s %s M%s %s L%s %s" % (f(x0 + 40), f(y + 26), f(x0 + 60), f(y + 70),
                                                      f(x1 - 40), f(y + 26), f(x1 - 60), f(y + 70)),
                      "none", PLUM, 10)
        cols = ("#8fd3ff", "#ffb3d6", "#b9f0c0", "#d5bfff") if k else ("#ffd46e", "#ff9fc8",
                                                                      "#9ee6ff", "#c6f59a")
        x = x0 + 30
        for i, col in enumerate(cols):
            h = (120, 90, 150, 70)[(i + k) % 4]
            bw = 44
            art += A.rect(x, y - h, bw, h, 14, col, PLUM, A.INK)
            art += A.rect(x + 10, y - h - 24, 24, 26, 6, "#fff0a8" if i % 2 else "#ff7eb9", PLUM,
                          A.INK * 0.8)
            art += A.rect(x + 6, y - h + 14, 9, h - 34, 4, WHITE, None, 0, ' opacity="0.55"')
            x += bw + 6
    # a rolled towel stack and a little plant on top
    tx = x0 + 40 if side == "left" else x1 - 190
    top = -y1 + 120
    for i, col in enumerate(("#ffffff", "#ffd1e6", "#c9f0ff")):
        art += A.rect(tx + i * 8, top + 160 - i * 44, 150 - i * 16, 44, 20, col, PLUM, A.INK)
    px = x1 - 60 if side == "left" else x0 + 60
    for ang in (-40, -10, 20, 45):
        a = math.radians(ang - 90)
        art += A.path("M%s %s Q%s %s %s %s Z" % (f(px), f(top + 130), f(px + 70 * math.cos(a - 0.4)),
                                              f(top + 130 + 70 * math.sin(a - 0.4)),
                                              f(px + 90 * math.cos(a)), f(top + 130 + 90 * math.sin(a))),
                      "#6fd08c", PLUM, A.INK * 0.8)
    art += A.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(px - 34), f(top + 130), f(px + 34), f(top + 130),
                                                  f(px + 26), f(top + 200), f(px - 26), f(top + 200)),
                  "#ff9e80", PLUM, A.INK)
    return art


def chair():
    c, cs = "#ff8fc4", A.shade("#ff8fc4", 0.15)
    art = A.rect(-200, -70, 400, 330, 120, c, PLUM, A.INK * 1.4)  # backrest behind the figure
    art += A.rect(-150, -30, 300, 250, 90, A.light(c, 0.3), None, 0)
    for s in (-1, 1):  # the tufted buttons
        for yy in (30, 140):
            art += A.circle(s * 70, yy, 10, cs, None)
    art += A.rect(-250, 240, 500, 90, 40, c, PLUM, A.INK * 1.4)  # seat
    for s in (-1, 1):  # armrests
        art += A.rect(s * 215 - 45, 150, 90, 120, 40, cs, PLUM, A.INK * 1.2)
    art += A.rect(-34, 330, 68, 220, 16, "#d9dde8", PLUM, A.INK)  # the chrome pole
    art += A.rect(-16, 345, 14, 190, 7, WHITE, None, 0, ' opacity="0.7"')
    art += A.ellipse(0, 585, 210, 46, "#c5cad8", PLUM, A.INK)
    art += A.ellipse(-60, 575, 60, 12, WHITE, None, 0, ' opacity="0.6"')
    return art


def trolley():
    x0, y0, x1, y1 = [v * 100 for v in PROPS["trolley"]]
    cx = (x0 + x1) / 2
    art = A.rect(x0 + 30, -y1 + 60, x1 - x0 - 60, 40, 14, "#9fd8ff", PLUM, A.INK)  # top tray
    art += A.rect(x0 + 30, -y0 - 190, x1 - x0 - 60, 40, 14, "#9fd8ff", PLUM, A.INK)
    for x in (x0 + 60, x1 - 60):
        art += A.rect(x - 10, -y1 + 90, 20, (y1 - y0) - 220, 8, "#d9dde8", PLUM, A.INK * 0.8)
        art += A.circle(x, -y0 - 60, 34, "#7a6a8a", PLUM, A.INK)
        art += A.circle(x, -y0 - 60, 12, "#d9dde8", None)
    # the hose, curling from the tray up to the shower at rest
    sx, sy = W(*SHOWER_REST)
    art += A.path("M%s %s C%s %s %s %s %s %s" % (f(cx + 40), f(-y1 + 70), f(cx + 140), f(-y1 + 10),
                                                f(sx + 90), f(sy + 40), f(sx + 60), f(sy + 20)),
                  "none", PLUM, 30)
    art += A.path("M%s %s C%s %s %s %s %s %s" % (f(cx + 40), f(-y1 + 70), f(cx + 140), f(-y1 + 10),
                                                f(sx + 90), f(sy + 40), f(sx + 60), f(sy + 20)),
                  "none", "#b9c2d6", 16)
    for k, col in enumerate(("#ffb3d6", "#b9f0c0")):  # bottles on the lower shelf
        art += A.rect(x0 + 70 + k * 70, -y0 - 300, 50, 110, 14, col, PLUM, A.INK)
    return art


def lamp():
    """A standing hair-dryer hood on the right, so the corner by the next button is not bare."""
    x0, y0, x1, y1 = [v * 100 for v in PROPS["lamp"]]
    cx = (x0 + x1) / 2
    art = A.ellipse(cx, -y0 - 40, 90, 24, "#c5cad8", PLUM, A.INK)
    art += A.rect(cx - 14, -y1 + 260, 28, (y1 - y0) - 300, 10, "#d9dde8", PLUM, A.INK)
    art += A.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(cx - 110), f(-y1 + 290), f(cx - 105), f(-y1 + 30), f(cx), f(-y1 + 30), f(cx),
        f(-y1 + 30), f(cx + 105), f(-y1 + 30), f(cx + 110), f(-y1 + 290)), "#c9a2ff", PLUM,
        A.INK * 1.3)
    art += A.path("M%s %s Q%s %s %s %s" % (f(cx - 70), f(-y1 + 200), f(cx - 60), f(-y1 + 80),
                                          f(cx + 10), f(-y1 + 70)), "none", WHITE, 16,
                  ' opacity="0.5"')
    art += A.ellipse(cx, -y1 + 290, 110, 30, A.shade("#c9a2ff", 0.2), PLUM, A.INK)
    return art


# ---------------------------------------------------------------- sprites of the tools and effects


def foam_clump(cx, cy, s):
    blobs = [A.blob_circle(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in (
        (-38, 8, 34), (0, -14, 42), (38, 6, 34), (-14, 26, 30), (20, 28, 28))]
    art = A.outlined(blobs, "#ffffff", A.INK * 0.8)
    for dx, dy, r in ((-30, -2, 9), (10, -24, 12), (34, 0, 7), (0, 14, 6)):
        art += A.circle(cx + dx * s, cy + dy * s, r * s, "#dff3ff", "#a9d4f5", 3)
    return art


def shower_head():
    """Pivot at the middle of the nozzle face, where the water comes out."""
    art = A.rect(20, -150, 44, 150, 20, "#d9dde8", PLUM, A.INK)  # the handle, up and to the right
    art += A.rect(30, -140, 12, 120, 6, WHITE, None, 0, ' opacity="0.7"')
    art += A.path("M-70 -10 Q-70 -80 0 -80 Q70 -80 70 -10 Z", "#9fd8ff", PLUM, A.INK)
    art += A.rect(-76, -16, 152, 22, 10, "#6fb8ff", PLUM, A.INK)
    for x in (-48, -24, 0, 24, 48):
        art += A.circle(x, -5, 5, PLUM, None)
    art += A.path("M-40 -55 Q-20 -70 10 -68", "none", WHITE, 8, ' opacity="0.7"')
    return art


def write_sprites():
    A.write("hair/soap", (-80, -60, 160, 120), foam_clump(0, 0, 1.0), (0, 0))
    A.write("hair/bubble", (-100, -100, 200, 200),
            A.circle(0, 0, 88, "#f2faff", "#6aa6dc", 7, ' fill-opacity="0.88"')
            + A.circle(8, 10, 64, "none", "#cfe8fb", 10)
            + A.path("M-54 -24 A56 56 0 0 1 -12 -64", "none", WHITE, 16)
            + A.circle(46, 40, 12, WHITE, None), (0, 0))
    A.write("hair/shower_head", (-90, -160, 180, 180), shower_head(), (0, 0))
    A.write("hair/drop", (-14, -20, 28, 40),
            A.path("M0 -18 Q14 2 10 10 Q0 22 -10 10 Q-14 2 0 -18 Z", "#8fd0ff", "#3f8fd6", 4), (0, 0))
    air = "M-34 4 Q-10 -14 10 2 Q24 14 34 -4"
    A.write("hair/air", (-40, -20, 80, 40),
            A.path(air, "none", "#7fb7e6", 14) + A.path(air, "none", WHITE, 8)
            + A.path("M-26 14 Q-4 2 16 14", "none", "#9fd0f5", 6), (0, 0))
    A.write("hair/clipping", (-24, -24, 48, 48),
            A.path("M-16 12 Q0 -20 16 -14", "none", "#8a6a5a", 8) + A.sparkle(10, 10, 10), (0, 0))
    A.write("hair/oil_drop", (-18, -24, 36, 48),
            A.path("M0 -22 Q16 2 12 12 Q0 26 -12 12 Q-16 2 0 -22 Z", "#ffd23f", "#d99a12", 3)
            + A.ellipse(-4, 6, 4, 6, WHITE, None, 0, ' opacity="0.7"'), (0, 0))


# ---------------------------------------------------------------- UI: tool buttons and swatches

BUTTON = 150  # UI units: the smallest a small finger hits reliably
R = 64


def soap_icon(cx, cy):
    art = A.rect(cx - 22, cy - 22, 44, 62, 14, "#ff9fc8", PLUM, A.UI_INK * 0.7)
    art += A.rect(cx - 10, cy - 38, 20, 18, 5, "#ffd23f", PLUM, 6)
    art += A.rect(cx - 14, cy - 6, 28, 20, 6, WHITE, None, 0, ' opacity="0.8"')
    for dx, dy, r in ((-30, -30, 10), (28, -36, 8), (34, -14, 6)):
        art += A.circle(cx + dx, cy + dy, r, "#dff3ff", "#7fb7e6", 4)
    return art


def shower_icon(cx, cy):
    art = A.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 34), f(cy - 4), f(cx - 34),
                                                      f(cy - 40), f(cx), f(cy - 40), f(cx + 34),
                                                      f(cy - 40), f(cx + 34), f(cy - 4)),
                 "#9fd8ff", PLUM, A.UI_INK * 0.7)
    art += A.rect(cx - 38, cy - 8, 76, 12, 6, "#6fb8ff", PLUM, 5)
    for dx in (-22, 0, 22):
        art += A.path("M%s %s l%s 26" % (f(cx + dx), f(cy + 14), f(dx * 0.4)), "none", "#3f8fd6", 8)
    return art


def oil_icon(cx, cy):
    art = A.path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
        f(cx - 10), f(cy - 40), f(cx - 10), f(cy - 22), f(cx - 34), f(cy - 6), f(cx - 30),
        f(cy + 30), f(cx + 30), f(cy + 30), f(cx + 34), f(cy - 6), f(cx + 10), f(cy - 40)),
        "#ffe08a", PLUM, A.UI_INK * 0.7)
    art += A.rect(cx - 14, cy - 48, 28, 12, 5, "#b77cff", PLUM, 5)
    art += A.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - 10), f(cx + 16), f(cy + 10), f(cx + 10), f(cy + 18), f(cx - 10),
        f(cy + 18), f(cx), f(cy - 10)), "#ffb000", PLUM, 4)
    return art


def palette_icon(cx, cy):
    art = A.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx - 40), f(cy), f(cx - 40), f(cy - 38), f(cx), f(cy - 38), f(cx + 42), f(cy - 38),
        f(cx + 40), f(cy + 4), f(cx + 36), f(cy + 38), f(cx), f(cy + 36), f(cx - 40), f(cy + 36),
        f(cx - 40), f(cy)), "#fff3e0", PLUM, A.UI_INK * 0.7)
    for (dx, dy), (_, col) in zip(((-22, -16), (0, -24), (22, -16), (24, 8), (-22, 10), (0, 18)),
                                  A.HAIR_COLOURS):
        art += A.circle(cx + dx, cy + dy, 8, col, PLUM, 3)
    return art


def back_icon(cx, cy):
    d = "M%s %s L%s %s L%s %s Z" % (f(cx - 38), f(cy), f(cx - 6), f(cy - 28), f(cx - 6), f(cy + 28))
    return (A.path(d, WHITE, PLUM, A.UI_INK * 0.7)
            + A.path("M%s %s H%s" % (f(cx - 8), f(cy), f(cx + 34)), "none", PLUM, 26)
            + A.path("M%s %s H%s" % (f(cx - 8), f(cy), f(cx + 34)), "none", WHITE, 12))


TOOLS = [  # id, object name, button colour, icon, the controller's operation
    ("soap", "SoapBtn", "#ffd1e6", soap_icon, "SoapLayerCalled"),
    ("shower", "ShowerBtn", "#c7ecff", shower_icon, "RemoveSoap"),
    ("dryer", "DryerBtn", "#ffe0ec", None, "HairDryerCall"),
    ("comb", "CombBtn", "#d8f5d0", None, "HairCombing"),
    ("scissors", "ScissorsBtn", "#e8dcff", None, "HairCutting"),
    ("oil", "OilBtn", "#fff1c2", oil_icon, "HairOliing"),
    ("colour", "ColourBtn", "#ffe3c7", palette_icon, None),
]


def write_ui():
    c = BUTTON / 2
    icons = {
        "dryer": A.hair_dryer(c - 4, c - 2, 84, "#ff8fc4"),
        "comb": A.comb(c, c - 4, 80, "#6fc9ff"),
        "scissors": A.scissors(c, c - 10, 84),
    }
    for tid, _, col, icon, _ in TOOLS:
        art = icon(c, c - 4) if icon else icons[tid]
        A.write("ui/hair/tool_" + tid, (0, 0, BUTTON, BUTTON), A.round_button(c, c - 4, R, col) + art)
    for name, col in A.HAIR_COLOURS:
        lock = A.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(c - 16), f(c - 36), f(c - 30), f(c + 4), f(c - 6), f(c + 36), f(c + 20), f(c + 4),
            f(c + 12), f(c - 36), f(c), f(c - 44), f(c - 16), f(c - 36)), A.light(col, 0.2), PLUM, 6)
        lock += A.path("M%s %s Q%s %s %s %s" % (f(c - 8), f(c - 26), f(c - 16), f(c + 2), f(c - 2),
                                                f(c + 22)), "none", WHITE, 6, ' opacity="0.7"')
        A.write("ui/hair/swatch_" + name, (0, 0, BUTTON, BUTTON),
                A.round_button(c, c - 4, R, col) + lock + A.sparkle(c + 36, c - 36, 12))
    A.write("ui/hair/swatch_back", (0, 0, BUTTON, BUTTON),
            A.round_button(c, c - 4, R, "#ffe38a") + back_icon(c, c - 4))


def write_all():
    A.write("hair/room", (-2100, -1200, 4200, 2400), room(), (0, 0), zoom=0.25)
    write_prop("mirror", mirror())
    write_prop("shelf_left", shelf("left"))
    write_prop("shelf_right", shelf("right"))
    write_prop("chair", chair_art())
    write_prop("trolley", trolley())
    write_prop("lamp", lamp())
    write_sprites()
    write_ui()
    write_scene()


def chair_art():
    """The chair is drawn around the figure's origin, so its backrest stands behind her."""
    fx, fy = W(*FIGURE)
    return '<g transform="translate(%s %s)">%s</g>' % (f(fx), f(fy), chair())


# ---------------------------------------------------------------- the scene
# The salon repeats itself a lot (four characters of ten strands, each strand with its tool
# settings and six colours, a pool of bubbles, thirteen buttons), so the scene is written here.

# The length the scissors leave and the length oil reaches, in world units, the same for every
# character: a strand at its longest blown straight out sideways from the outermost root (1.75
# from the middle), its round tip and outline too, ends a third of a unit inside the play area's
# edge (5), and hanging down it ends above the tool row. As local y scales, over the strand's
# reach (make_art.STRAND_REACH).
SHORTEST, LONGEST = 0.9, 2.7
LENGTHS = {c["name"]: (round(SHORTEST * 100 / A.STRAND_REACH, 4),
                       round(LONGEST * 100 / A.STRAND_REACH, 4)) for c in A.CHARACTERS}
# Soap on each character's hair, in her own units (origin at the base of the neck).
SOAP = [(-0.75, 3.62, -8), (0.75, 3.62, 10), (0.0, 3.9, 0), (-1.72, 2.5, 12), (1.72, 2.5, -12),
        (-1.95, 1.5, -6), (1.95, 1.5, 6), (-1.95, 0.5, 8), (1.95, 0.5, -8)]
POOL = 24
ROW_Y = 145  # the tool row's height over the screen's bottom edge, UI units: clear of the
# gesture bar's margin
SLOTS = [-463 + i * 154.3 for i in range(7)]
CONTROLLER = "@controller:HairController"
NAMES = [c["name"] for c in A.CHARACTERS]


def sprite(name):
    return "sprite:" + name


def renderer(name, layer, order, **extra):
    r = {"type": "SpriteRenderer", "sprite": sprite(name), "sortingLayerName": layer,
         "sortingOrder": order}
    r.update(extra)
    return r


def call(op, arg=None, target=CONTROLLER):
    a = {"target": target, "call": op}
    if arg is not None:
        a["arg"] = arg
    return a


def show(target, on):
    return {"target": target, "call": "SetActive", "arg": on}


def button(oid, name, x, art, actions):
    return {"id": oid, "name": name, "position": [round(x, 1), 0], "components": [
        {"type": "Image", "sprite": sprite(art)},
        {"type": "Button", "onClick": actions},
        {"type": "ObjectAnimation", "enabled": False,
         "clips": [{"motion": "Swing", "amplitude": 9, "period": 0.9},
                   {"motion": "Pulse", "amplitude": 0.07, "period": 0.9, "phase": 0.25}]}]}


# The little effects under the finger that belong to one tool: which tool shows which.
EXTRAS = {"soap": "@foam", "oil": "@oil_drops", "colour": "@colour_sparkles"}


def extras_for(tool):
    return [show(target, tool == t) for t, target in EXTRAS.items()]


def tool_row():
    buttons = []
    for slot, (tid, name, _, _, op) in zip(SLOTS, TOOLS):
        if op:
            actions = [call(op)] + extras_for(tid) + [call("TaskPs")]
        else:  # the colour button opens the swatches in the row's place
            actions = [show("@tools", False), show("@swatches", True)]
        buttons.append(button("btn_" + tid, name, slot, "ui/hair/tool_" + tid, actions))
    # HairGuide moves the hint about, from button to button
    buttons[0]["children"] = [hint_ui("tool_hint", "ToolHint", active=False, hand=HAND_ABOVE)]
    return {"id": "tools", "name": "ToolRow", "position": [0, ROW_Y], "children": buttons}


def swatch_row():
    buttons = [button("btn_back", "BackToTools", SLOTS[0], "ui/hair/swatch_back",
                      [show("@swatches", False), show("@tools", True)])]
    for i, ((colour, _), slot) in enumerate(zip(A.HAIR_COLOURS, SLOTS[1:])):
        buttons.append(button("swatch_" + colour, "Swatch" + colour.capitalize(), slot,
                              "ui/hair/swatch_" + colour,
                              [call("HairColorCalls", i)] + extras_for("colour") + [call("TaskPs")]))
    return {"id": "swatches", "name": "Swatches", "active": False, "position": [0, ROW_Y],
            "children": buttons}


HAND_ABOVE = ([70, 150], 160)  # from the upper right, for the row at the screen's bottom


def hint_ui(hid, name, active=True, hand=None):
    """`hand`: where the hand comes from (position, rotation), the lower left when not given."""
    h = {"id": hid, "prefab": "prefabs/hint_ui.json", "name": name,
         "components": [{"type": "BlinkEffect"}]}
    if not active:
        h["active"] = False
    if hand:
        h["overrides"] = {"hand": {"position": hand[0], "rotation": hand[1]}}
    return h


def frame():
    # The arrow on waits until every tool has worked on her hair (HairGuide shows it).
    return {"id": "frame", "prefab": "prefabs/station_frame.json", "overrides": {
        "next": {"active": False, "components": {"Button": {"onClick": [
            call("SelectAscene", 4, "@frame/nav:NextSceneCalling")]}},
                 "children": [hint_ui("next_hint", "NextHint")]},
        "bottom": {"children": [tool_row(), swatch_row()]}}}


def backdrop():
    objs = [{"id": "room", "name": "Room", "components": [renderer("hair/room", "Background", 0)]}]
    for order, name in enumerate(("mirror", "shelf_left", "shelf_right", "lamp", "trolley", "chair")):
        x, y = centre(name)
        objs.append({"id": name, "name": name.replace("_", " ").title().replace(" ", ""),
                     "position": [round(x, 3), round(y, 3)],
                     "components": [renderer("hair/" + name, "Background", 10 + order)]})
    return objs


def character(name):
    lo, hi = LENGTHS[name]
    colours = [sprite("characters/%s/strand_%s" % (name, c)) for c, _ in A.HAIR_COLOURS]
    strand = {"addComponents": [
        {"type": "MovementOFHair", "MinimumY": lo, "MaximumY": hi,
         "CollectionofHairsSprite": colours},
        {"type": "ObjectAnimation", "enabled": False,  # the flutter under the dryer
         "clips": [{"motion": "Wiggle", "amplitude": 0.04, "period": 0.16},
                   {"motion": "Bob", "amplitude": 0.03, "period": 0.21}]}]}
    soap = [{"id": "%s_soap%d" % (name, i), "name": "SoapLayer%d" % i, "position": [x, y],
             "rotation": r,
             "scale": 0.7,
             "components": [renderer("hair/soap", "Default", 10), {"type": "BublesController"}]}
            for i, (x, y, r) in enumerate(SOAP)]
    return {"id": name, "prefab": "prefabs/character_%s.json" % name, "active": False,
            "position": list(FIGURE),
            "overrides": dict({"strand%d" % i: strand for i in range(10)}, **A.WEARS_WARDROBE),
            "children": soap}


def effect(oid, name, fx, follower, active=True, at=(0, 0)):
    base = {"type": "ParticleEffect", "playOnAwake": False, "loop": True,
            "sortingLayerName": "Effects"}
    base.update(fx)
    return {"id": oid, "name": name, "active": active, "position": list(at),
            "components": [base, follower]}


def effects():
    on_hair = {"type": "HairParticle", "HAir": "@hair_area"}
    follow = {"type": "PaticleController"}
    return [
        {"id": "hair_area", "name": "HairArea", "position": [FIGURE[0], FIGURE[1] + 0.4],
         "components": [{"type": "BoxCollider2D", "size": [5.2, 8.4]}]},
        effect("dryer_air", "DryerAir", {
            "sprite": sprite("hair/air"), "emissionRate": 34, "lifetime": 0.6, "startSpeed": 4.5,
            "speedVariation": 0.4, "direction": 90, "spread": 70, "startSize": 0.7,
            "endSize": 1.2, "sizeVariation": 0.3, "startColor": "#ffffff", "endColor": "#ffffff00",
            "wobble": 0.15, "wobbleRate": 3, "seed": 31, "sortingOrder": 10}, follow, False),
        effect("clippings", "Clippings", {
            "sprite": sprite("hair/clipping"), "emissionRate": 16, "lifetime": 0.9,
            "startSpeed": 1.6, "speedVariation": 0.5, "direction": -90, "spread": 140,
            "gravity": 6, "startSize": 0.4, "endSize": 0.3, "sizeVariation": 0.3,
            "startColor": "#ffffff", "endColor": "#ffffff60", "seed": 32, "sortingOrder": 11},
            on_hair, False),
        effect("foam", "Foam", {
            "sprite": sprite("fx/bubble"), "emissionRate": 22, "lifetime": 0.8, "startSpeed": 0.9,
            "speedVariation": 0.6, "direction": 90, "spread": 360, "startSize": 0.3,
            "endSize": 0.55, "sizeVariation": 0.5, "startColor": "#ffffff",
            "endColor": "#ffffff30", "wobble": 0.1, "seed": 33, "sortingOrder": 12}, on_hair, False),
        effect("oil_drops", "OilDrops", {
            "sprite": sprite("hair/oil_drop"), "emissionRate": 14, "lifetime": 0.7,
            "startSpeed": 0.8, "direction": -90, "spread": 90, "gravity": 5, "startSize": 0.32,
            "endSize": 0.22, "startColor": "#ffffff", "endColor": "#ffffff40", "seed": 34,
            "sortingOrder": 13}, on_hair, False),
        effect("colour_sparkles", "ColourSparkles", {
            "sprite": sprite("fx/sparkle"), "emissionRate": 20, "lifetime": 0.7, "startSpeed": 1.4,
            "speedVariation": 0.5, "direction": 90, "spread": 360, "startSize": 0.45,
            "endSize": 0.15, "tints": [c for _, c in A.HAIR_COLOURS], "twinkle": 0.5,
            "seed": 35, "sortingOrder": 14}, on_hair, False),
        effect("sparkle", "FingerSparkle", {
            "sprite": sprite("fx/sparkle"), "emissionRate": 16, "lifetime": 0.5, "startSpeed": 1.2,
            "speedVariation": 0.6, "direction": 90, "spread": 120, "startSize": 0.4,
            "endSize": 0.1, "sizeVariation": 0.4, "twinkle": 0.6, "seed": 36,
            "sortingOrder": 20}, follow),
    ]


def shower():
    x, y = SHOWER_REST
    spray = {"type": "ParticleEffect", "playOnAwake": False, "loop": True,
             "sprite": sprite("hair/drop"), "emissionRate": 70, "maxParticles": 120,
             "lifetime": 0.5, "startSpeed": 6, "speedVariation": 0.3, "direction": -90,
             "spread": 30, "gravity": 9, "startSize": 0.3, "endSize": 0.24, "emitArea": [1.1, 0.05],
             "startColor": "#ffffff", "endColor": "#ffffff50", "seed": 37,
             "sortingLayerName": "Effects", "sortingOrder": 30}
    return {"id": "shower", "name": "ShowerHead", "position": [x, y],
            "components": [renderer("hair/shower_head", "Drag_Layer", 0),
                           {"type": "Shower", "AllowShower": False, "ShowerP": "@spray:ParticleEffect"}],
            "children": [{"id": "spray", "name": "ShowerSpray", "position": [0, -0.1],
                          "components": [spray]}]}


def bubbles():
    pool = [{"id": "bubble%d" % i, "name": "Bubble%d" % i, "scale": 0.3,
             "components": [renderer("hair/bubble", "Default", 20, enabled=False),
                            {"type": "BublesController"}]} for i in range(POOL)]
    areas = ["@%s/strand%d" % (n, i) for n in NAMES for i in range(10)]
    areas += ["@%s/hair_front" % n for n in NAMES]
    return {"id": "bubbles", "name": "BubblesSoap", "children": pool, "components": [
        {"type": "ShowBubbles", "Buubles": ["@bubble%d" % i for i in range(POOL)], "HAirs": areas,
         "Alpha": False}]}


HAIR_HINT_AT = (-1.6, 1.9)  # her hair on the left, where the tools are shown working


def guide():
    answer = {"type": "ParticleEffect", "playOnAwake": False, "loop": False, "duration": 0.3,
              "emissionRate": 0, "bursts": [{"time": 0, "count": 14}], "maxParticles": 20,
              "sprite": sprite("fx/sparkle"), "lifetime": 0.7, "startSpeed": 2.2,
              "speedVariation": 0.5, "spread": 360, "gravity": 1.0, "startSize": 0.55,
              "endSize": 0.15, "sizeVariation": 0.4, "tints": [c for _, c in A.HAIR_COLOURS],
              "twinkle": 0.5, "seed": 38, "sortingLayerName": "Effects", "sortingOrder": 21}
    return [
        {"id": "hair_hint", "prefab": "prefabs/hint.json", "name": "HairHint", "active": False,
         "position": list(HAIR_HINT_AT)},
        {"id": "answer", "name": "FingerAnswer", "components": [answer]},
        {"id": "guide", "name": "HairGuide", "components": [{
            "type": "HairGuide", "Controller": CONTROLLER, "Swatches": "@swatches",
            "HairArea": "@hair_area", "ToolHint": "@tool_hint", "HairHint": "@hair_hint",
            "Next": "@frame/next", "Answer": "@answer:ParticleEffect"}]}]


def controller():
    strands = ["@%s/strand%d" % (n, i) for n in NAMES for i in range(10)]
    soap = ["@%s_soap%d" % (n, i) for n in NAMES for i in range(len(SOAP))]
    soap += ["@bubble%d" % i for i in range(POOL)]  # the shower washes the bubbles away too
    buttons = ["@btn_" + t[0] for t in TOOLS] + ["@swatch_" + c for c, _ in A.HAIR_COLOURS]
    return {"id": "controller", "name": "HairController", "components": [{
        "type": "HairController", "AllHairs": strands, "AllSoapLayer": soap,
        "AllBTnCollection": buttons, "CharacterCollection": ["@" + n for n in NAMES],
        "DryerParticles": "@dryer_air:ParticleEffect", "HairPArticles": "@clippings:ParticleEffect",
        "ShowerTool": "@shower", "BubblesSoap": "@bubbles",
        "SpriteCollection": [sprite("characters/%s/strand" % n) for n in NAMES]},
        {"type": "KeepLook", "Figures": ["@" + n for n in NAMES], "KeepHair": True}]}


def scene():
    return {"objects": [frame()] + backdrop() + [character(n) for n in NAMES]
            + [A.wardrobe_instance(FIGURE), bubbles(), shower()] + effects() + [controller()]
            + guide()}


def write_scene():
    A.write_scene("hair_salon.json", scene(), __file__)
