#!/usr/bin/env python3
"""Writes assets/catalogue.json from the files under assets/.

Every SVG under assets/art/ becomes a sprite named by its path without the extension; its pivot
comes from the root element's data-pivot="x y" (0..1, y up; the centre when absent). Sprites under
art/ui/ are rasterised at 1 px per UI unit, all others at 200 px per world unit, or at
data-zoom="z" x 100 px per world unit when the root element says so (large flat backdrops need
far fewer pixels); the build (assets/CMakeLists.txt) uses the same rule. An SVG whose root element
has data-material is also a texture and a material of the same name, the texture in the
material's "_MainTex" slot (a paint canvas reads its picture from there). Every OGG under
assets/sounds/ becomes an audio clip named by its file name. With --check nothing is written and
the exit status says whether the committed catalogue is up to date.
"""
import json
import os
import re
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
WORLD_PPU = 200
UI_PPU = 1
FONTS = {"comic": "fonts/ComicNeue-Bold.otf"}


def sprite_entry(rel_svg):
    with open(os.path.join(ASSETS, rel_svg)) as fh:
        head = fh.read(1000)
    root = re.search(r"<svg\b[^>]*>", head).group(0)
    pivot = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', root)
    px, py = (float(pivot.group(1)), float(pivot.group(2))) if pivot else (0.5, 0.5)
    ui = rel_svg.startswith("art/ui/")
    zoom = re.search(r'data-zoom="([\d.]+)"', root)
    assert not (ui and zoom), rel_svg + ": data-zoom is for world art only"
    ppu = UI_PPU if ui else (round(float(zoom.group(1)) * 100, 4) if zoom else WORLD_PPU)
    return {"file": rel_svg[:-4] + ".png", "pivot": [px, py], "ppu": ppu}


def files_under(folder, ext):
    out = []
    for dirpath, _, names in os.walk(os.path.join(ASSETS, folder)):
        for n in names:
            if n.endswith(ext):
                out.append(os.path.relpath(os.path.join(dirpath, n), ASSETS).replace(os.sep, "/"))
    return sorted(out)


def is_material(rel_svg):
    with open(os.path.join(ASSETS, rel_svg)) as fh:
        return "data-material" in re.search(r"<svg\b[^>]*>", fh.read(1000)).group(0)


def catalogue():
    svgs = files_under("art", ".svg")
    sprites = {rel[len("art/"):-4]: sprite_entry(rel) for rel in svgs}
    painted = [rel[len("art/"):-4] for rel in svgs if is_material(rel)]
    textures = {name: {"file": sprites[name]["file"]} for name in painted}
    materials = {name: {"textures": {"_MainTex": "texture:" + name}} for name in painted}
    audio = {os.path.basename(rel)[:-4]: {"file": rel} for rel in files_under("sounds", ".ogg")}
    fonts = {name: {"file": rel} for name, rel in FONTS.items()}
    return {"sprite": sprites, "texture": textures, "material": materials, "audio": audio,
            "font": fonts}


def render(cat):
    """One entry per line, so that a diff shows which asset changed."""
    kinds = []
    for kind, entries in cat.items():
        lines = ['    %s: %s' % (json.dumps(name), json.dumps(entry, separators=(", ", ": ")))
                 for name, entry in sorted(entries.items())]
        kinds.append('  %s: {\n%s\n  }' % (json.dumps(kind), ",\n".join(lines)))
    return "{\n" + ",\n".join(kinds) + "\n}\n"


def main():
    text = render(catalogue())
    target = os.path.join(ASSETS, "catalogue.json")
    if "--check" in sys.argv[1:]:
        with open(target) as fh:
            if fh.read() != text:
                print("catalogue.json is out of date: run scripts/make_catalogue.py", file=sys.stderr)
                return 1
        return 0
    with open(target, "w") as fh:
        fh.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
