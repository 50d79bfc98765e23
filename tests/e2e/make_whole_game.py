#!/usr/bin/env python3
"""Writes whole_game.json: the whole game played once through, and the dress-up room once more.

Launch, splash, main menu, play, the loading screen, a character, the hair salon (every tool),
the face spa (every step), the makeup table (all three areas), the dress-up room (both panels,
the end buttons), the showcase and a photo of her there, back to the selection and into the
album, where the photo is; then a second character straight to the dress-up room, whose count
starts afresh, its showcase, her photo and the album once more, newest first. It writes two
more scripts on the same steps: look_order.json (two girls through the stations in another
order) and dead_ends.json (a child who stops and waits, or wants out, in each station).

Every step is real scripted input with its expectations and a screenshot, numbered in play
order. Each station's steps are written relative to the tap that opens it, as in the station's
own script, and placed one after the other on one timeline. Run it after changing it:

    python3 tests/e2e/make_whole_game.py            # writes the three scripts
    python3 tests/e2e/make_whole_game.py --check    # fails when the file is not what it writes
"""

import json
import math
import sys
from pathlib import Path

OUT = Path(__file__).with_name("whole_game.json")
LOOK_OUT = Path(__file__).with_name("look_order.json")
DEAD_ENDS_OUT = Path(__file__).with_name("dead_ends.json")

CHARACTERS = ["Lily", "Rosa", "Amara", "Mei"]  # character index order
# Each one's strands at her own length: the y scale of her strands in the prefabs.
STRAND_SCALE = {"Lily": 0.3636, "Rosa": 0.3485, "Amara": 0.303, "Mei": 0.2727}
SLOT = {"Lily": (142, 670), "Rosa": (400, 670), "Amara": (142, 315), "Mei": (397, 315)}
STATION_BUTTON = {3: (75, 70), 4: (205, 70), 5: (335, 70), 7: (465, 70)}  # by build index
NEXT = (470, 200)  # the frame's button that leads on
HOME = (55, 905)  # the frame's home button: back to the selection
CONTINUE = (270, 480)  # anywhere on the loading screen

# After a tap that leads on: the loading screen shows 0.5 s later, its bar fills in 4 s more.
LOADING_SHOWN = 36
LOADING_DONE = 286
LOADING_TAP = 290


class Script:
    """A timeline of entries. `origin` is the frame that a segment's offsets count from."""

    def __init__(self):
        self.entries = []
        self.origin = 0
        self.shots = 0

    def add(self, dt, **entry):
        self.entries.append({"frame": self.origin + dt, **entry})

    def expect(self, dt, **want):
        self.add(dt, expect=want)

    def shot(self, dt, name):
        self.shots += 1
        self.add(dt, screenshot="%02d_%s" % (self.shots, name))

    def tap(self, dt, at):
        self.add(dt, tap=list(at))

    def drag(self, dt, start, end, frames):
        self.add(dt, drag={"from": list(start), "to": list(end), "frames": frames, "world": True})

    def stroke(self, dt, points, step, world):
        """Presses at the first point and moves along the polyline, one move a frame, legs cut
        into moves of about `step`; lets go one frame after the last. Returns the frame of the
        release, relative to the origin."""
        def at(p):
            return {"world": [round(p[0], 3), round(p[1], 3)]} if world else \
                {"x": round(p[0], 1), "y": round(p[1], 1)}
        self.add(dt, pointer="down", **at(points[0]))
        frame = dt
        for a, b in zip(points, points[1:]):
            n = max(1, round(math.dist(a, b) / step))
            for i in range(1, n + 1):
                frame += 1
                self.add(frame, pointer="move",
                         **at((a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n)))
        frame += 1
        self.add(frame, pointer="up")
        return frame

    def json(self):
        ordered = sorted(self.entries, key=lambda e: e["frame"])  # stable: script order kept
        return "[\n  " + ",\n  ".join(json.dumps(e) for e in ordered) + "\n]\n"


def zigzag(x0, x1, rows):
    """Back and forth between x0 and x1 along each row in turn, starting at x0."""
    points = []
    for i, y in enumerate(rows):
        ends = [(x0, y), (x1, y)]
        points += ends if i % 2 == 0 else ends[::-1]
    return points


BACK = "escape"  # the back key, where `leave` takes a place to tap


def leave(s, dt, at, target, shoot=False):
    """Taps `at` (or presses the back key), which leads to build index `target` through the
    loading screen (with its screenshots if `shoot`); moves the origin to the tap that opens the
    next scene."""
    if at == BACK:
        s.add(dt, key=BACK)
    else:
        s.tap(dt, at)
    s.expect(dt + 4, state={"sceneNumber": target})
    s.expect(dt + LOADING_SHOWN, scene="loading", object=[
        {"name": "LoadingBar", "active": True}, {"name": "TapToContinue", "enabled": {"Image": False}}])
    if shoot:
        s.shot(dt + 120, "loading")
    s.expect(dt + LOADING_DONE, scene="loading", object=[
        {"name": "LoadingBar", "active": False}, {"name": "TapToContinue", "enabled": {"Image": True}}])
    if shoot:
        s.shot(dt + LOADING_DONE, "loading_tap")
    s.tap(dt + LOADING_TAP, CONTINUE)
    s.origin += dt + LOADING_TAP


def others(who):
    return [c for c in CHARACTERS if c != who]


def way_in(s):
    s.expect(0, scene="splash", state={"sceneNumber": 0})
    s.shot(60, "splash")
    s.expect(185, scene="main_menu", active="Play", inactive="ExitBox")
    s.shot(190, "main_menu")
    leave(s, 240, (270, 390), 2, shoot=True)


def selection(s, who, station, first_visit):
    s.expect(4, scene="character_selection", inactive="StationButtons",
             count={"Figure": 0, **{c: 0 for c in CHARACTERS}})
    s.shot(10, "selection" if first_visit else "selection_again")
    index = CHARACTERS.index(who)
    s.tap(30, SLOT[who])
    s.expect(34, active="StationButtons", state={"characterCounter": index, "Environment": index})
    s.shot(36, "chose_" + who.lower())
    leave(s, 50, STATION_BUTTON[station], station)


def hair_salon(s, who, bubbles, shortest, longest):
    """`bubbles`: some of the pool's bubbles that the soap brings up on her hair; `shortest` and
    `longest`: her strands' length limits (scale) in the salon."""
    name = who.lower()
    own = STRAND_SCALE[who]
    s.expect(10, scene="hair_salon", active=who, object=[
        *({"name": c, "active": False} for c in others(who)),
        {"name": "Strand3", "scale": [1, own], "rotation": 0, "sprite": "characters/%s/strand" % name},
        {"name": "SoapLayer3", "enabled": {"SpriteRenderer": True}},
        {"name": "Bubble1", "enabled": {"SpriteRenderer": False}},
        {"name": "ShowerHead", "position": [-3.55, -1.7]}])
    s.shot(11, "hair_salon")

    s.tap(20, (38, 72))  # soap: lather both sides
    s.drag(40, (-1.6, 1.9), (-1.7, -0.9), 30)
    s.drag(75, (1.6, 1.9), (1.7, -0.9), 30)
    s.expect(107, object=[{"name": "SoapBtn", "localPosition": [-463, 76]},
                          *({"name": "Bubble%d" % i, "enabled": {"SpriteRenderer": True}}
                            for i in bubbles),
                          {"name": "Strand3", "scale": [1, own]}])
    s.shot(108, "hair_soap")

    s.tap(120, (116, 72))  # shower: rinse both sides and the top
    s.drag(140, (-1.72, 2.6), (-1.95, -0.5), 20)
    s.drag(165, (1.72, 2.6), (1.95, -0.5), 20)
    s.drag(190, (-0.9, 3.0), (0.75, 3.0), 15)
    s.expect(205, object=[{"name": "ShowerHead", "position": [0.75, 3.0], "near": 0.03},
                          *({"name": "SoapLayer%d" % i, "enabled": {"SpriteRenderer": False}}
                            for i in (0, 2, 3, 4))])
    s.shot(205, "hair_shower")
    s.expect(220, object=[{"name": "ShowerHead", "position": [-3.55, -1.7]},
                          {"name": "Bubble1", "enabled": {"SpriteRenderer": False}}])

    s.tap(225, (193, 72))  # dryer: the hair blows out
    s.add(240, pointer="down", world=[0.2, -1.5])
    s.expect(260, object=[{"name": "DryerAir", "active": True},
                          {"name": "Strand0", "rotation": -155.0, "near": 1.0},
                          {"name": "Strand9", "rotation": 149.0, "near": 1.0}])
    s.shot(261, "hair_dryer")
    s.add(262, pointer="up")

    s.tap(270, (270, 72))  # comb: a strand follows it and lies back
    s.drag(290, (-1.6, 1.88), (-3.2, 0.2), 30)
    s.shot(319, "hair_comb")
    s.expect(325, object=[{"name": "DryerAir", "active": False},
                          {"name": "Strand1", "rotation": -43.6, "near": 1.5, "scale": [1, own]}])

    s.tap(330, (347, 72))  # scissors: held on a strand, it gets shorter
    s.add(350, pointer="down", world=[-1.6, 1.88])
    s.expect(440, object=[{"name": "Clippings", "active": True},
                          {"name": "Strand1", "scale": [1, shortest], "near": 0.02},
                          {"name": "Strand6", "scale": [1, own]}])
    s.shot(441, "hair_scissors")
    s.add(442, pointer="up")

    s.tap(450, (424, 72))  # oil: held on it, it grows to its longest
    s.add(470, pointer="down", world=[-1.6, 1.88])
    s.expect(650, object=[{"name": "Clippings", "active": False},
                          {"name": "OilDrops", "active": True},
                          {"name": "Strand1", "scale": [1, longest], "near": 0.02}])
    s.shot(651, "hair_oil")
    s.add(652, pointer="up")

    s.tap(660, (501, 72))  # colours: mint, brushed over the left side
    s.expect(670, active="Swatches", inactive="ToolRow")
    s.tap(680, (347, 72))
    s.drag(700, (-1.5, 2.15), (-1.75, 1.07), 20)
    mint = "characters/%s/strand_mint" % name
    s.expect(725, object=[{"name": "Strand0", "sprite": mint}, {"name": "Strand2", "sprite": mint},
                          {"name": "Strand4", "sprite": mint},
                          {"name": "Strand5", "sprite": "characters/%s/strand" % name}])
    s.shot(726, "hair_colour")
    leave(s, 740, NEXT, 4)


def face_spa(s, who):
    s.expect(10, scene="face_spa", active=who)
    s.expect(50, active="BandHint", object={"name": "hairBand", "position": [0, -5.3]})
    s.shot(51, "spa")

    s.drag(55, (0.2, -5.1), (0.2, 3.8), 30)  # the hairband up to the forehead
    s.shot(141, "spa_hairband")
    s.expect(150, inactive="hairBand", object=[
        {"name": "Combed" + who, "active": True},
        *({"name": "Combed" + c, "active": False} for c in others(who)),
        {"name": "HairFront", "active": False},
        {"name": "CucumberPlate", "position": [0, -5.85]}])

    s.drag(145, (-0.95, -5.55), (-0.93, 1.96), 30)  # a cucumber slice on each eye
    s.expect(210, object=[{"name": "Cucumber1", "position": [-0.928, 1.96]},
                          {"name": "Shower", "position": [25, -4.5]}])
    s.drag(215, (0.95, -5.55), (0.93, 1.96), 30)
    s.expect(346, object=[{"name": "Cucumber2", "position": [0.928, 1.96]},
                          {"name": "CucumberPlate", "position": [-25, -5.85]},
                          {"name": "Shower", "position": [2.5, -4.5]},
                          {"name": "EyesClosed", "enabled": {"SpriteRenderer": True}}])
    s.shot(347, "spa_cucumbers")

    s.add(356, pointer="down", world=[2.9, -4.0])  # the shower rubbed over the dirty face
    rub = [(1.5, 2.6), (1.9, 2.2), (1.2, 1.8), (1.7, 2.9), (2.1, 2.4), (1.3, 2.3)]
    for i in range(30):
        s.add(360 + 5 * i, pointer="move", world=list(rub[i % len(rub)]))
    s.shot(416, "spa_rinsing")
    s.add(506, pointer="up")
    s.expect(521, active="MaskBottle", object=[
        {"name": "dirt layer", "alpha": 0.496, "near": 0.004},
        {"name": "Shower", "position": [1.1, -16], "near": 0.6}])
    s.shot(522, "spa_mask_bottle")

    s.tap(531, (105, 215))  # the mask painted on with the finger
    s.expect(537, inactive="MaskBottle", active="MaskHint")
    rows = [-0.35, 0.3, 0.95, 1.6, 2.25, 2.9, 3.4]
    end = s.stroke(542, zigzag(-2.05, 2.05, rows), 0.3, world=True)
    s.shot(602, "spa_painting")
    s.expect(end + 37, inactive="MaskHint", object=[{"name": "Shower", "position": [2.5, -4.5]},
                                                   {"name": "dirt layer", "active": False}])
    s.shot(end + 38, "spa_mask_on")

    rows = [0.8, 1.35, 1.9, 2.45, 3.0, 3.55, 4.1, 4.6]  # and washed off with the shower
    end = s.stroke(end + 47, [(2.9, -4.0)] + zigzag(-0.95, 3.25, rows), 0.3, world=True)
    s.shot(742, "spa_washing")
    s.expect(end + 77, object=[{"name": "Shower", "position": [2.5, -16], "near": 1.5},
                               {"name": "CucumberPlate", "position": [0, -5.85]}])
    s.shot(end + 78, "spa_washed")

    s.drag(end + 82, (-0.93, 1.96), (-0.95, -5.55), 30)  # the slices back on the plate
    s.expect(end + 137, inactive="Next", object={"name": "EyesClosed",
                                                 "enabled": {"SpriteRenderer": True}})
    s.drag(end + 152, (0.93, 1.96), (0.95, -5.55), 30)
    s.expect(end + 253, active="Next", object=[{"name": "CucumberPlate", "position": [-25, -5.85]},
                                               {"name": "EyesClosed",
                                                "enabled": {"SpriteRenderer": False}}])
    s.shot(end + 273, "spa_done")
    leave(s, end + 283, NEXT, 5)


# The makeup areas: the tool button, the colour button, the brush's place when chosen, its sprite,
# and the stroke over the area (screen points at 540 x 960).
MAKEUP = [
    ("cheeks", (120, 100), (65, 100), "BlushOnBrush", "BlushOnFace", [-4.28, -0.97],
     "makeup/blush_brush",
     [(38.9, 427.6)] + zigzag(138.6, 222.6, [461.8, 470.8, 479.8, 488.8, 497.8])
     + zigzag(317.4, 401.4, [497.8, 488.8, 479.8, 470.8, 461.8])),
    ("lips", (270, 100), (65, 100), "LipstickBrush", "LipstickOnlips", [-4.28, 0.04],
     "makeup/lipstick_red",
     [(38.9, 482.2)] + zigzag(226, 314, [432, 440, 448, 456, 464, 472])),
    ("lashes", (420, 100), (229, 100), "eyelashesBrush", "eyelashesEyes", [-4.28, -0.97],
     "makeup/mascara",
     [(38.9, 427.6)] + zigzag(165.6, 261.6, [543, 553, 563, 573, 583])
     + zigzag(374.4, 278.4, [583, 573, 563, 553, 543])),
]
BRUSH_AWAY = [-25, -4.49]
GRID_BUTTON = (70, 200)


def makeup_table(s, who):
    s.expect(4, scene="makeup", object=[
        {"name": who, "active": True}, *({"name": c, "active": False} for c in others(who)),
        {"name": "Gridbtn", "active": False}, {"name": "Next", "active": False},
        {"name": "ToolPanel", "localPosition": [0, -100]},
        {"name": "ColourPanel", "localPosition": [0, -1743]}])
    s.shot(14, "makeup")
    t = 14
    for i, (area, tool, colour, brush, target, ready, sprite, stroke) in enumerate(MAKEUP):
        s.tap(t, tool)
        s.expect(t + 64, active="Palette_" + area, object=[
            {"name": "ColourPanel", "localPosition": [0, -674]},
            {"name": "ToolPanel", "localPosition": [0, -1244]}])
        s.tap(t + 64, colour)
        s.expect(t + 100, object=[{"name": brush, "position": ready, "sprite": sprite},
                                  {"name": target, "enabled": {"MeshCollider": True}},
                                  {"name": "Gridbtn", "active": False}])
        s.shot(t + 100, "makeup_%s_chosen" % area)
        end = s.stroke(t + 102, stroke, 7.3, world=False)
        s.shot(t + 142, "makeup_%s_painting" % area)
        last = i == len(MAKEUP) - 1
        s.expect(end + 9, object=[{"name": "Gridbtn", "active": True},
                                  {"name": brush, "position": ready},
                                  {"name": "Next", "active": last}])
        s.shot(end + 9, "makeup_%s_done" % area)
        s.tap(end + 49, GRID_BUTTON)  # the colours go, the tools come back
        s.expect(end + 113, object=[{"name": "Gridbtn", "active": False},
                                    {"name": "ToolPanel", "localPosition": [0, -100]},
                                    {"name": brush, "position": BRUSH_AWAY},
                                    {"name": target, "enabled": {"MeshCollider": False}}])
        t = end + 119
    s.shot(t, "makeup_done")
    leave(s, t + 4, NEXT, 7)


ITEM_Y = [735, 615, 495, 375]  # the item panel's four buttons, first to last
CATEGORY_Y = [680, 555, 430]  # a panel's three category buttons
MORE_CLOTHES = (75, 285)
TO_SHOWCASE = (420, 115)


def dress_up(s, who, first, second, look=None):
    """`first` and `second`: the choices on each panel, (category, item, what shows and what is
    hidden afterwards, the count afterwards); the last of each makes its count full (three, six)
    and brings its button at once.
    `look`: points of her figure that show what the stations before made of her."""
    s.expect(4, scene="dress_up")
    s.expect(6, active=who, state={"Counter": 0, "characterCounter": CHARACTERS.index(who)},
             count={"Figure": 1}, object=[
                 *({"name": c, "active": False} for c in others(who)),
                 {"name": "BaseShirt", "active": True}, {"name": "BaseTrouser", "active": True},
                 {"name": "Palette0", "active": True}, {"name": "MoreClothes", "active": False},
                 {"name": "Next", "active": False}])
    if look:
        s.expect(6, pixel=look)
    s.shot(6, "dress_up")
    t = choose(s, 6, first, 0, 0, "MoreClothes")
    s.shot(t, "dress_up_first_panel")
    s.tap(t, MORE_CLOTHES)
    s.expect(t + 34, object=[{"name": "MoreClothes", "active": False},
                             {"name": "Grid1", "localPosition": [-1369, 0]}])
    s.expect(t + 64, object={"name": "Grid3", "localPosition": [-592, 0]})
    s.shot(t + 64, "dress_up_second_panel")
    t = choose(s, t + 64, second, None, 3, "Next")
    s.shot(t, "dress_up_dressed")

    s.drag(t, (-1.5, 2), (1.5, 0.5), 16)  # stars follow the finger
    s.shot(t + 10, "dress_up_finger_stars")
    s.expect(t + 18, object={"name": "FingerStars", "position": [1.5, 0.5, 0], "near": 0.05})
    s.tap(t + 20, NEXT)  # the panels go, the rainbow comes and then the end buttons
    s.expect(t + 26, object=[{"name": "Next", "active": False},
                             {"name": "EndButtons", "active": False}])
    s.expect(t + 52, object=[{"name": "EndButtons", "active": True},
                             {"name": "Grid2", "localPosition": [1369, 0]},
                             {"name": "Grid3", "localPosition": [-1369, 0]}])
    s.shot(t + 82, "dress_up_rainbow")
    s.expect(t + 86, object=[{"name": "EndButtons", "active": False},
                             {"name": "Home", "active": False}])
    s.expect(t + 82 + LOADING_SHOWN, count={"Figure": 1, who: 1})  # kept through the load
    leave(s, t + 82, TO_SHOWCASE, 8)


def choose(s, t, choices, showing, first_category, button):
    """Taps each choice's category (unless it is `showing`) and item; expects what shows, what is
    hidden and the count; `button` shows only on the last choice. Returns the frame after."""
    for k, (category, item, shown, hidden, count) in enumerate(choices):
        if category != showing:
            s.tap(t, (75, CATEGORY_Y[category - first_category]))
            t += 4
            showing = category
        s.tap(t, (465, ITEM_Y[item]))
        last = k == len(choices) - 1
        s.expect(t + 4, state={"Counter": count}, object=[
            {"name": "Palette%d" % category, "active": True},
            *({"name": n, "active": True} for n in shown),
            *({"name": n, "active": False} for n in hidden),
            {"name": button, "active": last}])
        t += 4
    return t


CAMERA = (70, 200)  # the showcase's camera, across from NEXT
ALBUM_BUTTON = (485, 910)  # the selection's, at its top-right
ALBUM_SLOTS = [(154, 632), (386, 632), (154, 307), (386, 307)]
BIG_CLOSE = (480, 825)
ALBUM_HOME = (55, 910)
# After the camera's tap: the flash on the frame it lands, the photo at the top of her hop, the
# card 1.1 s on the screen and half a second's flight into the album button.
PHOTO_TAKEN = 11
PHOTO_LANDED = 110


def showcase(s, who, worn, photos, photo_look, look=None):
    """`photos`: how many the album holds once her photo is kept; `photo_look`: points of that
    photo (x, y from its top-left corner) and the colour each must have; `look`: points of the
    screen, as the stations check her look."""
    s.expect(4, scene="showcase")
    s.expect(6, count={"Figure": 1, who: 1}, object=[
        *({"name": n, "active": True} for n in worn), {"name": "Next", "active": False}])
    if look:
        s.expect(6, pixel=look)
    s.add(20, key="escape")  # the back key leaves the show alone: no way out but the arrow
    s.expect(46, scene="showcase", count={"Figure": 1}, inactive="Home",
             object={"name": "Next", "active": False})
    s.shot(46, "showcase")
    s.shot(100, "showcase_twirl")  # her moment: a twirl and a hop, then applause
    s.expect(300, object=[{"name": n, "active": False} for n in ("Next", "Camera", "AlbumButton")])
    s.expect(312, object=[{"name": n, "active": True} for n in ("Next", "Camera", "AlbumButton")])
    s.shot(312, "showcase_button")

    snap = 320  # the camera came with the arrow
    s.tap(snap, CAMERA)  # a photo: the flash and the shutter on the tap, she hops, the card flies
    s.expect(snap + 1, active="Flash", inactive="PhotoCard")
    s.shot(snap + 1, "photo_flash")
    s.expect(snap + PHOTO_TAKEN, active="PhotoCard")
    s.shot(snap + 40, "photo_card")
    s.expect(snap + PHOTO_LANDED, inactive="PhotoCard", object={"name": "Flash", "active": False})
    s.expect(snap + PHOTO_LANDED, photos={"count": photos, "newest": {
        "size": [1080, 1440], "pixels": [{"at": list(at), "rgb": list(rgb), "near": 24}
                                         for at, rgb in photo_look]}})
    s.shot(snap + PHOTO_LANDED, "photo_kept")
    # Leaving waits a frame for the photo's check: a page that is still writing it holds the
    # script there (app/script_checks.h), and the tap must not go ahead without it.
    s.expect(snap + PHOTO_LANDED + 6, count={"Figure": 0})  # the kept figure goes as the showcase is left
    leave(s, snap + PHOTO_LANDED + 2, NEXT, 2)


def album(s, photos, visit):
    """From the selection into the album and back: `photos` thumbnails, the newest shown big."""
    s.expect(4, scene="character_selection")
    s.tap(10, ALBUM_BUTTON)
    s.expect(14, scene="album", count={"AlbumPhoto": photos}, inactive="AlbumEmpty")
    s.shot(20, "album" + visit)
    s.tap(24, ALBUM_SLOTS[0])
    s.expect(28, active="BigPhoto")
    s.shot(28, "album_big" + visit)
    s.tap(34, BIG_CLOSE)
    s.expect(38, inactive="BigPhoto", count={"AlbumPhoto": photos})
    s.tap(44, ALBUM_HOME)
    s.origin += 44


# Points of each photo and their colours: the card's border, the stage floor, what she wears,
# her skin, and for the girl who went through every station her hair's colour and her lips.
CARD = ((30, 700), (255, 248, 236))
FLOOR = ((136, 1146), (244, 192, 138))
AMARA_LOOK = [CARD, FLOOR,
              ((440, 650), (127, 224, 184)),   # the star top
              ((488, 908), (180, 140, 255)),   # the flared trousers
              ((476, 1100), (255, 90, 122)),   # a ballet flat
              ((425, 839), (141, 90, 60)),     # her hand
              ((300, 455), (85, 220, 176)),    # a strand coloured mint in the salon
              ((552, 501), (232, 48, 74))]     # her lips, painted at the makeup table
MEI_LOOK = [CARD, FLOOR,
            ((431, 703), (255, 156, 200)),     # the cardigan
            ((539, 873), (85, 164, 163)),      # the pleated skirt
            ((476, 1078), (255, 210, 63)),     # a sparkle slipper
            ((539, 547), (246, 207, 163))]     # her chin


def whole_game():
    s = Script()
    way_in(s)

    # The first round: Amara through every station.
    selection(s, "Amara", 3, True)
    hair_salon(s, "Amara", bubbles=[1, 12, 16], shortest=0.1364, longest=0.4091)
    face_spa(s, "Amara")
    makeup_table(s, "Amara")
    dress_up(s, "Amara", [
        (0, 3, ["bolero", "BaseShirt"], [], 1),
        (1, 3, ["flared_trousers"], ["BaseTrouser"], 2),
        (2, 2, ["star_top", "flared_trousers"], ["BaseShirt", "bolero"], 3),
    ], [
        (3, 1, ["ballet_flats", "MoreClothes"], [], 4),  # the count was 3
        (4, 0, ["bow"], [], 5),
        (5, 1, ["heart_pendant"], [], 6),
    ], look=[{"at": STRAND_LEFT, "rgb": MINT}, {"at": LIPS, "rgb": RED_LIPS}])
    # Her cut and colour, her makeup and her clothes on the showcase, and in her photo.
    showcase(s, "Amara", ["star_top", "flared_trousers", "ballet_flats", "bow", "heart_pendant",
                          "Hairband", "FaceLips", "FaceCheeks", "FaceLashes"],
             1, AMARA_LOOK, look=[{"at": STRAND_LEFT, "rgb": MINT}, {"at": LIPS, "rgb": RED_LIPS}])
    album(s, 1, "")

    # The second round: Mei straight to the dress-up room, its count from nothing again.
    selection(s, "Mei", 7, False)
    dress_up(s, "Mei", [
        (1, 1, ["pleated_skirt"], ["BaseTrouser"], 1),
        (2, 1, ["sundress"], ["BaseShirt"], 2),
        (0, 0, ["cardigan", "BaseShirt"], ["sundress"], 3),
    ], [
        (3, 3, ["sparkle_slippers", "MoreClothes"], [], 4),
        (4, 3, ["star_headband"], [], 5),
        (5, 2, ["shoulder_bag"], [], 6),
    ])
    showcase(s, "Mei", ["cardigan", "pleated_skirt", "sparkle_slippers", "star_headband",
                        "shoulder_bag"], 2, MEI_LOOK)
    album(s, 2, "_again")

    s.expect(4, scene="character_selection", count={"Figure": 0, "Amara": 0, "Mei": 0},
             inactive="StationButtons")
    s.shot(10, "selection_at_the_end")
    s.add(12, quit=True)
    return s.json()


# Her look, as other stations show it: a point of her figure and its colour (540 x 960, y up).
STRAND_LEFT = (158, 570)  # a strand of the left side, coloured, by her cheek
LIPS = (262, 520)        # on the dress-up figure and on the showcase
MINT = [85, 220, 176]
RED_LIPS = [232, 48, 74]


def wear(s, dt, choices):
    """Taps (category, item) pairs on the dress-up room's first panel."""
    for k, (category, item) in enumerate(choices):
        s.tap(dt + 8 * k, (75, CATEGORY_Y[category]))
        s.tap(dt + 8 * k + 4, (465, ITEM_Y[item]))
    return dt + 8 * len(choices)


def look_order():
    """Two girls through the stations in another order, each keeping her own look: Mei dresses
    first and leaves by home, then has her hair coloured; Rosa paints her lips; Mei's second salon
    visit starts from her blue hair; Rosa in the dress-up room wears her lips and her own hair,
    Mei her blue hair and the clothes she chose before."""
    s = Script()
    way_in(s)

    selection(s, "Mei", 7, True)
    s.expect(6, scene="dress_up", active="Mei", object={"name": "pleated_skirt", "active": False})
    t = wear(s, 6, [(1, 1), (2, 1)])
    s.expect(t + 4, state={"Counter": 2}, object=[
        {"name": "pleated_skirt", "active": True}, {"name": "sundress", "active": True},
        {"name": "BaseShirt", "active": False}, {"name": "MoreClothes", "active": False}])
    s.shot(t + 4, "mei_dressed")
    leave(s, t + 10, HOME, 2)

    selection(s, "Mei", 3, False)
    s.expect(10, scene="hair_salon", object=[{"name": "Strand0", "sprite": "characters/mei/strand"},
                                             {"name": "pleated_skirt", "active": True}])
    s.tap(20, (501, 72))  # colours: blue over the left side
    s.tap(40, (270, 72))
    s.drag(60, (-1.5, 2.15), (-1.75, 1.07), 20)
    blue = "characters/mei/strand_blue"
    s.expect(85, object=[{"name": "Strand0", "sprite": blue},
                         {"name": "Strand5", "sprite": "characters/mei/strand"}])
    s.shot(86, "mei_blue")
    leave(s, 90, HOME, 2)

    selection(s, "Rosa", 5, False)
    area, tool, colour, *_, stroke = MAKEUP[1]
    s.tap(14, tool)
    s.tap(78, colour)
    end = s.stroke(116, stroke, 7.3, world=False)
    s.expect(end + 9, object={"name": "Gridbtn", "active": True})
    s.shot(end + 9, "rosa_lips")
    leave(s, end + 15, HOME, 2)

    selection(s, "Mei", 3, False)  # her second salon visit starts from her hair as she left it,
    s.expect(10, scene="hair_salon", active="Mei", object=[  # in the clothes she chose
        {"name": "Strand0", "sprite": blue}, {"name": "Strand5", "sprite": "characters/mei/strand"},
        {"name": "pleated_skirt", "active": True}, {"name": "sundress", "active": True},
        {"name": "Shirt", "active": False}, {"name": "BaseShirt", "active": False}])
    s.shot(11, "mei_salon_again")
    leave(s, 20, HOME, 2)

    selection(s, "Rosa", 7, False)  # her lips, her own hair, none of Mei's clothes
    s.expect(8, scene="dress_up", active="Rosa", state={"Counter": 0}, pixel={"at": LIPS, "rgb": RED_LIPS},
             object=[{"name": "FaceLips", "active": True},
                     {"name": "Strand0", "sprite": "characters/rosa/strand"},
                     {"name": "BaseShirt", "active": True}, {"name": "pleated_skirt", "active": False}])
    s.shot(8, "rosa_dress_up")
    leave(s, 20, HOME, 2)

    # The selection's portraits show them as they are now: Rosa's lips, Mei's blue strand (a few
    # pixels clear of the line drawn on it, which a pulse a frame on or back moves by a pixel).
    s.expect(10, pixel=[{"at": [397, 664], "rgb": RED_LIPS}, {"at": [322, 326], "rgb": [92, 182, 255]}])
    selection(s, "Mei", 7, False)  # her blue hair and the clothes she chose first
    s.expect(8, scene="dress_up", active="Mei", state={"Counter": 2}, object=[
        {"name": "Strand0", "sprite": blue}, {"name": "FaceLips", "active": False},
        {"name": "pleated_skirt", "active": True}, {"name": "sundress", "active": True},
        {"name": "BaseShirt", "active": False}, {"name": "BaseTrouser", "active": False}])
    s.shot(8, "mei_dress_up_again")
    s.add(12, quit=True)
    return s.json()


def dead_ends():
    """A child who stops and waits, or wants out, in each station. In the salon she waits (the
    hand comes on the soap), puts her finger on her hair with no tool (sparkles, and the hand on
    the soap again), takes the soap and waits (the hand on her hair), and leaves by the back key;
    the spa and the makeup table she leaves by the back key at once; in the dress-up room she
    picks three groups and waits: the arrow to the second panel came with the third and is still
    there ten seconds on; the back key takes her out of the room."""
    s = Script()
    way_in(s)

    selection(s, "Rosa", 3, True)
    s.expect(10, scene="hair_salon", inactive="ToolHint")
    s.expect(70, active="ToolHint", inactive="HairHint")
    s.shot(70, "salon_waiting")
    s.add(90, pointer="down", world=[-1.6, 1.9])
    s.add(96, pointer="up")
    s.shot(98, "salon_finger_without_a_tool")
    s.expect(100, active="ToolHint")
    s.tap(120, (38, 72))  # the soap, and then nothing
    s.expect(126, inactive="ToolHint")
    s.expect(430, active="HairHint")  # 5 s after her finger left the screen
    s.shot(430, "salon_soap_waiting")
    leave(s, 440, BACK, 2)

    selection(s, "Rosa", 4, False)
    s.expect(10, scene="face_spa", active="Rosa")
    s.shot(50, "spa")
    leave(s, 60, BACK, 2)

    selection(s, "Rosa", 5, False)
    s.expect(10, scene="makeup", active="Rosa")
    s.shot(50, "makeup")
    leave(s, 60, BACK, 2)

    selection(s, "Rosa", 7, False)
    s.expect(6, scene="dress_up", active="Rosa", state={"Counter": 0})
    t = choose(s, 6, [(0, 3, ["bolero", "BaseShirt"], [], 1),
                      (1, 3, ["flared_trousers"], ["BaseTrouser"], 2),
                      (2, 2, ["star_top"], ["BaseShirt", "bolero"], 3)], 0, 0, "MoreClothes")
    s.expect(t + 600, state={"Counter": 3}, active="MoreClothes")
    s.shot(t + 600, "dress_up_three_and_waiting")
    leave(s, t + 610, BACK, 2)

    s.expect(4, scene="character_selection", count={"Figure": 0})
    s.add(10, quit=True)
    return s.json()


def main():
    for out, text in ((OUT, whole_game()), (LOOK_OUT, look_order()), (DEAD_ENDS_OUT, dead_ends())):
        if "--check" in sys.argv[1:]:
            if out.read_text() != text:
                sys.exit("%s is not what %s writes: run it" % (out.name, Path(__file__).name))
            continue
        out.write_text(text)


if __name__ == "__main__":
    main()
