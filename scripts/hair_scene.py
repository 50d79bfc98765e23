"""Writes scenes/hair_salon.json from the positions of art_hair.py (called by its write_all()).

The salon repeats itself a lot (four characters of ten strands, each strand with its tool
settings and six colours, a pool of bubbles, thirteen buttons), so the scene is written here,
one object per line, and never edited by hand.
"""
import json

import art_hair as H
import make_art as A

# Per character: the length (local y scale) the scissors leave and the length oil reaches. The
# shortest strand is about 0.9 units, the longest about 4.4, which still ends above the tool row
# on every character.
LENGTHS = {"lily": (0.3, 1.45), "rosa": (0.32, 1.55), "amara": (0.4, 1.9), "mei": (0.45, 2.2)}
# Soap on each character's hair, in her own units (origin at the base of the neck).
SOAP = [(-0.75, 3.62, -8), (0.75, 3.62, 10), (0.0, 3.9, 0), (-1.72, 2.5, 12), (1.72, 2.5, -12),
        (-1.95, 1.5, -6), (1.95, 1.5, 6), (-1.95, 0.5, 8), (1.95, 0.5, -8)]
POOL = 24
ROW_Y = 125  # the tool row's height over the screen's bottom edge, UI units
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
    for slot, (tid, name, _, _, op) in zip(SLOTS, H.TOOLS):
        if op:
            actions = [call(op)] + extras_for(tid) + [call("TaskPs")]
        else:  # the colour button opens the swatches in the row's place
            actions = [show("@tools", False), show("@swatches", True)]
        buttons.append(button("btn_" + tid, name, slot, "ui/hair/tool_" + tid, actions))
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


def frame():
    return {"id": "frame", "prefab": "prefabs/station_frame.json", "overrides": {
        "next": {"components": {"Button": {"onClick": [
            call("SelectAscene", 4, "@frame/nav:NextSceneCalling")]}}},
        "bottom": {"children": [tool_row(), swatch_row()]}}}


def backdrop():
    objs = [{"id": "room", "name": "Room", "components": [renderer("hair/room", "Background", 0)]}]
    for order, name in enumerate(("mirror", "shelf_left", "shelf_right", "lamp", "trolley", "chair")):
        x, y = H.centre(name)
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
            "position": list(H.FIGURE),
            "overrides": {"strand%d" % i: strand for i in range(10)}, "children": soap}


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
        {"id": "hair_area", "name": "HairArea", "position": [H.FIGURE[0], H.FIGURE[1] + 0.4],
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
    x, y = H.SHOWER_REST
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


def controller():
    strands = ["@%s/strand%d" % (n, i) for n in NAMES for i in range(10)]
    soap = ["@%s_soap%d" % (n, i) for n in NAMES for i in range(len(SOAP))]
    soap += ["@bubble%d" % i for i in range(POOL)]  # the shower washes the bubbles away too
    buttons = ["@btn_" + t[0] for t in H.TOOLS] + ["@swatch_" + c for c, _ in A.HAIR_COLOURS]
    return {"id": "controller", "name": "HairController", "components": [{
        "type": "HairController", "AllHairs": strands, "AllSoapLayer": soap,
        "AllBTnCollection": buttons, "CharacterCollection": ["@" + n for n in NAMES],
        "DryerParticles": "@dryer_air:ParticleEffect", "HairPArticles": "@clippings:ParticleEffect",
        "ShowerTool": "@shower", "BubblesSoap": "@bubbles",
        "SpriteCollection": [sprite("characters/%s/strand" % n) for n in NAMES]}]}


def scene():
    objects = ([frame()] + backdrop() + [character(n) for n in NAMES]
               + [bubbles(), shower()] + effects() + [controller()])
    lines = [json.dumps(o, separators=(", ", ": ")) for o in objects]
    return '{"objects": [\n  ' + ",\n  ".join(lines) + "\n]}\n"
