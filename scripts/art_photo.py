"""Art of the camera, the photo card and the album: the camera and album buttons, the full-album
picture the camera shows when no more photos fit, the card every photo is framed in, and the
album screen's page, slots, arrows and grown-up buttons. UI units throughout."""
import make_art as A
from art_frame import arrow

CARD = (1080, 1440)
# Where the picture of the stage shows in the card: the game draws the world there and lays the
# card over it, so this is a hole in the card (keep in step with PhotoCamera's window).
WINDOW = (60, 60, 960, 1160)
WINDOW_R = 46


def camera(cx, cy, s, body="#7cc7ff"):
    """A chunky little camera: body, top bump with its flash, a big lens with a shine."""
    art = A.rect(cx - 0.3 * s, cy - 0.42 * s, 0.26 * s, 0.16 * s, 0.05 * s, A.shade(body, 0.1),
                 A.PLUM, A.UI_INK)
    art += A.rect(cx + 0.14 * s, cy - 0.38 * s, 0.16 * s, 0.1 * s, 0.03 * s, "#fff6a8", A.PLUM, 6)
    art += A.rect(cx - 0.5 * s, cy - 0.3 * s, s, 0.66 * s, 0.14 * s, body, A.PLUM, A.UI_INK)
    art += A.circle(cx, cy + 0.04 * s, 0.24 * s, "#ffffff", A.PLUM, A.UI_INK)
    art += A.circle(cx, cy + 0.04 * s, 0.15 * s, "#5b3a5e", None)
    art += A.circle(cx - 0.05 * s, cy - 0.01 * s, 0.05 * s, "#ffffff", None)
    return art


def album(cx, cy, s, cover="#ff9fc8", overflowing=False):
    """A closed photo album with a little picture on its cover; overflowing, photos stick out of
    it on every side."""
    art = ""
    if overflowing:
        for dx, dy, turn in ((-0.32, -0.3, -24), (0.3, -0.34, 18), (0.4, 0.12, 70),
                             (-0.42, 0.1, -64)):
            art += ('<g transform="rotate(%s %s %s)">' % (turn, A.f(cx + dx * s), A.f(cy + dy * s))
                    + A.rect(cx + (dx - 0.14) * s, cy + (dy - 0.17) * s, 0.28 * s, 0.34 * s,
                             0.03 * s, "#ffffff", A.PLUM, 6)
                    + A.rect(cx + (dx - 0.1) * s, cy + (dy - 0.13) * s, 0.2 * s, 0.2 * s, 0.02 * s,
                             "#bfe6ff", None) + "</g>")
    art += A.rect(cx - 0.36 * s, cy - 0.42 * s, 0.72 * s, 0.84 * s, 0.08 * s, A.shade(cover, 0.15),
                  A.PLUM, A.UI_INK)
    art += A.rect(cx - 0.32 * s, cy - 0.44 * s, 0.7 * s, 0.84 * s, 0.08 * s, cover, A.PLUM, A.UI_INK)
    art += A.rect(cx - 0.32 * s, cy - 0.44 * s, 0.12 * s, 0.84 * s, 0.05 * s, A.shade(cover, 0.08),
                  A.PLUM, 6)
    # the cover's picture: a sky, a hill and a sun
    art += A.rect(cx - 0.12 * s, cy - 0.24 * s, 0.4 * s, 0.34 * s, 0.04 * s, "#ffffff", A.PLUM, 6)
    art += A.rect(cx - 0.08 * s, cy - 0.2 * s, 0.32 * s, 0.26 * s, 0.02 * s, "#bfe6ff", None)
    art += A.path("M%s %s Q%s %s %s %s Z" % (
        A.f(cx - 0.08 * s), A.f(cy + 0.06 * s), A.f(cx + 0.06 * s), A.f(cy - 0.12 * s),
        A.f(cx + 0.24 * s), A.f(cy + 0.06 * s)), "#7fdca0", None)
    art += A.circle(cx + 0.16 * s, cy - 0.12 * s, 0.04 * s, "#ffd23f", None)
    art += A.path(A.heart_path(cx + 0.08 * s, cy + 0.26 * s, 0.07 * s), "#ff6f9f", A.PLUM, 5)
    return art


def bin_icon(cx, cy, s):
    art = A.rect(cx - 0.32 * s, cy - 0.3 * s, 0.64 * s, 0.1 * s, 0.04 * s, "#ffffff", A.PLUM, A.UI_INK)
    art += A.rect(cx - 0.1 * s, cy - 0.4 * s, 0.2 * s, 0.1 * s, 0.03 * s, "#ffffff", A.PLUM, 6)
    art += A.path("M%s %s L%s %s L%s %s L%s %s Z" % (
        A.f(cx - 0.26 * s), A.f(cy - 0.18 * s), A.f(cx + 0.26 * s), A.f(cy - 0.18 * s),
        A.f(cx + 0.2 * s), A.f(cy + 0.42 * s), A.f(cx - 0.2 * s), A.f(cy + 0.42 * s)),
        "#ffffff", A.PLUM, A.UI_INK)
    for dx in (-0.1, 0.0, 0.1):
        art += A.path("M%s %s L%s %s" % (A.f(cx + dx * s), A.f(cy - 0.08 * s), A.f(cx + dx * s),
                                         A.f(cy + 0.3 * s)), "none", A.PLUM, 6)
    return art


def save_icon(cx, cy, s):
    """An arrow going down into a tray: a copy put away outside the game."""
    art = A.path("M%s %s V%s H%s V%s" % (A.f(cx - 0.36 * s), A.f(cy + 0.1 * s), A.f(cy + 0.36 * s),
                                         A.f(cx + 0.36 * s), A.f(cy + 0.1 * s)),
                 "none", A.PLUM, 0.14 * s)
    art += A.path("M%s %s V%s H%s V%s" % (A.f(cx - 0.36 * s), A.f(cy + 0.1 * s), A.f(cy + 0.36 * s),
                                          A.f(cx + 0.36 * s), A.f(cy + 0.1 * s)),
                  "none", A.WHITE, 0.07 * s)
    d = "M%s %s H%s V%s H%s L%s %s L%s %s H%s Z" % (
        A.f(cx - 0.09 * s), A.f(cy - 0.42 * s), A.f(cx + 0.09 * s), A.f(cy - 0.06 * s),
        A.f(cx + 0.24 * s), A.f(cx), A.f(cy + 0.2 * s), A.f(cx - 0.24 * s), A.f(cy - 0.06 * s),
        A.f(cx - 0.09 * s))
    return art + A.path(d, A.WHITE, A.PLUM, A.UI_INK)


def card():
    w, h = CARD
    x, y, ww, wh = WINDOW
    r = WINDOW_R
    # The card with a rounded hole where the picture shows (even-odd: the inner outline cuts it).
    hole = "M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z" % (
        A.f(x + r), A.f(y), A.f(x + ww - r), A.f(r), A.f(r), A.f(x + ww), A.f(y + r),
        A.f(y + wh - r), A.f(r), A.f(r), A.f(x + ww - r), A.f(y + wh), A.f(x + r), A.f(r), A.f(r),
        A.f(x), A.f(y + wh - r), A.f(y + r), A.f(r), A.f(r), A.f(x + r), A.f(y))
    art = '<path d="M0 0 H%s V%s H0 Z %s" fill="#fff8ec" fill-rule="evenodd"/>' % (w, h, hole)
    art += A.rect(7, 7, w - 14, h - 14, 0, "none", A.PLUM, 14)
    art += '<path d="%s" fill="none" stroke="%s" stroke-width="12"/>' % (hole, A.PLUM)
    art += '<path d="%s" fill="none" stroke="#ffb3d6" stroke-width="5"/>' % hole
    # the strip below the picture: hearts and stars at its ends, the date between them (the game)
    strip = y + wh + 100
    art += A.path(A.heart_path(130, strip, 34), "#ff6f9f", A.PLUM, 6)
    art += A.round_star(230, strip, 30, 14, "#ffd23f", width=6)
    art += A.round_star(w - 230, strip, 30, 14, "#ffd23f", width=6)
    art += A.path(A.heart_path(w - 130, strip, 34), "#ff6f9f", A.PLUM, 6)
    for cx, cy in ((x + 10, y + 10), (x + ww - 10, y + 10)):
        art += A.sparkle(cx, cy, 26)
    A.write("ui/photo/card", (0, 0, w, h), art)


def write_all():
    A.write("ui/photo/camera", (0, 0, 240, 240),
            A.round_button(120, 120, 105, "#ffb3d6") + camera(120, 124, 120)
            + A.sparkle(196, 44, 20))
    A.write("ui/photo/camera_full", (0, 0, 240, 240),
            A.round_button(120, 120, 105, "#e4dcef") + album(118, 126, 118, "#cdb8e8", True))
    A.write("ui/photo/album", (0, 0, 240, 240),
            A.round_button(120, 120, 105, "#c9b6ff") + album(122, 122, 124))
    card()

    # The album screen: a big page the thumbnails lie on, a slot waiting for its thumbnail, the
    # empty album's picture, the arrows and the grown-up's buttons.
    page = A.panel(10, 10, 1000, 1360, "#fff8ec", 70, "#fff1dc")
    for i in range(9):
        page += A.circle(90 + i * 105, 60, 10, "#f2c6a8", None)
    A.write("ui/album/page", (0, 0, 1020, 1390), page)
    slot = A.rect(10, 10, 400, 534, 30, "#fdeef5", "#e7bcd2", 8, ' stroke-dasharray="26 18"')
    slot += camera(210, 280, 150, "#f3d3e4").replace(A.PLUM, "#e7bcd2")
    A.write("ui/album/slot", (0, 0, 420, 554), slot)
    empty = album(350, 300, 420) + camera(560, 470, 200) + A.sparkle(150, 110, 34) \
        + A.sparkle(610, 130, 26) + A.sparkle(110, 520, 22)
    A.write("ui/album/empty", (0, 0, 700, 640), empty)
    A.write("ui/album/next", (0, 0, 220, 220), A.round_button(110, 110, 95, "#8fd8ff")
            + arrow(116, 104, 110))
    A.write("ui/album/previous", (0, 0, 220, 220), A.round_button(110, 110, 95, "#8fd8ff")
            + '<g transform="rotate(180 110 104)">%s</g>' % arrow(104, 104, 110))
    A.write("ui/album/delete", (0, 0, 240, 240), A.round_button(120, 120, 105, "#ff8f8f")
            + bin_icon(120, 122, 130))
    A.write("ui/album/save_copy", (0, 0, 240, 240), A.round_button(120, 120, 105, "#7fd0ff")
            + save_icon(120, 118, 130))
    A.write("ui/album/saved", (0, 0, 200, 200), A.round_button(100, 100, 85, "#6fdc8c")
            + A.tick(100, 98, 100))
    A.write("ui/album/grown_up_panel", (0, 0, 860, 560), A.panel(10, 10, 840, 540, "#f3ecff", 70,
                                                                "#e9defe"))
