#!/usr/bin/env python3
"""Assembles the browser site from the linked game and the page's sources.

    make_site.py --runtime DIR --bundles DIR --web DIR --art DIR --rsvg PATH --brotli PATH --out DIR

--runtime holds what emscripten linked: index.js, index.wasm and the data package index.data
(the scenes and the catalogue); --bundles what scripts/make_bundles.py made: the bundles of the
game's files and scenes.json, which bundles each build index needs.
--web is app/web: shell.html (the page, with {{name}} slots), boot.js (inlined into the page),
sw.js (the service worker, with slots) and favicon.svg. --art is assets/art: the home-screen icons
are drawn from a character of the selection screen.

OUT is written afresh: index.html and sw.js under fixed names (a host must not cache them for
long), every other file under a name that carries a hash of its content (name.<hash>.ext, safe
to cache for ever), so that no host's cache can mix two versions of the game. Beside each file
but the PNGs lies its brotli form at the highest quality (name.br), for a host that serves
precompressed files: a tenth smaller than what a host compresses on the fly.
"""

import argparse
import hashlib
import json
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# The game's palette: the page's pink background and the pink of its buttons.
BACKGROUND = "#fbe3f0"
THEME = "#ff6fb5"
FIGURE = "ui/select/figure_lily.svg"


def fail(message):
    sys.exit(f"make_site: {message}")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def write(path, data, brotli):
    """The file, and its brotli form beside it unless it is a PNG (compressed already)."""
    path.write_bytes(data)
    if path.suffix == ".png":
        return
    result = subprocess.run([brotli, "--quality=11", "--lgwin=24", "--force",
                             f"--output={path}.br", str(path)], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"brotli {path.name}: {result.stderr.strip()}")


def hashed_name(name, data):
    stem, dot, ext = name.partition(".")
    return f"{stem}.{digest(data)}{dot}{ext}"


def figure_svg(art):
    """The figure's drawing, as a nested <svg> that keeps its own view box."""
    text = (art / FIGURE).read_text(encoding="utf-8")
    match = re.match(r'\s*<svg\b[^>]*\bviewBox="([^"]+)"[^>]*>(.*)</svg>\s*$', text, re.S)
    if not match:
        fail(f"{art / FIGURE}: not an <svg> with a viewBox")
    box = [float(v) for v in match.group(1).split()]
    return box, match.group(2)


def icon_svg(art, maskable):
    """A 512 px icon: the figure on the game's pink with a sparkle. A maskable icon fills the
    square and keeps the figure in the central circle that every mask shape leaves."""
    (bx, by, bw, bh), body = figure_svg(art)
    # The figure stands on the bottom edge, cut off at the waist as on the selection screen.
    height = 380 if maskable else 440
    width = height * bw / bh
    x, y = 256 - width / 2, (512 if maskable else 500) - height
    back = ('<rect width="512" height="512" fill="url(#bg)"/>' if maskable else
            '<rect x="16" y="16" width="480" height="480" rx="104" fill="url(#bg)" '
            'stroke="#5b2a4e" stroke-width="12"/>')
    star = "M0 -34 L9 -9 L34 0 L9 9 L0 34 L-9 9 L-34 0 L-9 -9 Z"
    sparkle = (f'<path transform="translate({360 if maskable else 400} {150 if maskable else 112})" '
               f'd="{star}" fill="#ffe27a" stroke="#5b2a4e" stroke-width="6" '
               'stroke-linejoin="round"/>')
    clip = ('<clipPath id="frame"><rect x="16" y="16" width="480" height="480" rx="104"/></clipPath>'
            if not maskable else "")
    figure = (f'<svg x="{x:.1f}" y="{y:.1f}" width="{width:.1f}" height="{height:.1f}" '
              f'viewBox="{bx} {by} {bw} {bh}">{body}</svg>')
    if not maskable:
        figure = f'<g clip-path="url(#frame)">{figure}</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
            f'<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#ffd6ec"/><stop offset="1" stop-color="#ff9bd0"/>'
            f'</linearGradient>{clip}</defs>{back}{figure}{sparkle}</svg>')


def rasterise(rsvg, svg_text, size, work, name):
    source = work / (name + ".svg")
    source.write_text(svg_text, encoding="utf-8")
    target = work / (name + ".png")
    result = subprocess.run([rsvg, "--width", str(size), "--height", str(size), "--output",
                             str(target), str(source)], capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"rsvg-convert {name}: {result.stderr.strip()}")
    return target.read_bytes()


def fill(template, values, what):
    def one(match):
        key = match.group(1)
        if key not in values:
            fail(f"{what}: no value for {{{{{key}}}}}")
        return values[key]
    return re.sub(r"\{\{(\w+)\}\}", one, template)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for option in ("runtime", "bundles", "web", "art", "out"):
        parser.add_argument("--" + option, required=True, type=Path)
    parser.add_argument("--rsvg", required=True)
    parser.add_argument("--brotli", required=True)
    args = parser.parse_args()

    files = {}  # the name the page asks for -> its bytes
    for name in ["index.js", "index.wasm"] + sorted(p.name for p in args.runtime.glob("*.data")):
        path = args.runtime / name
        if not path.is_file():
            fail(f"{path} is missing")
        files[name] = path.read_bytes()
    for path in sorted(args.bundles.glob("*.bundle")):
        files[path.name] = path.read_bytes()
    scenes = json.loads((args.bundles / "scenes.json").read_text(encoding="utf-8"))
    for index, needed in scenes.items():
        for name in needed:
            if name not in files:
                fail(f"scenes.json: build index {index} needs {name}, which is missing")
    files["favicon.svg"] = (args.web / "favicon.svg").read_bytes()
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        any_icon, mask_icon = icon_svg(args.art, False), icon_svg(args.art, True)
        files["icon-192.png"] = rasterise(args.rsvg, any_icon, 192, work, "icon-192")
        files["icon-512.png"] = rasterise(args.rsvg, any_icon, 512, work, "icon-512")
        files["icon-maskable.png"] = rasterise(args.rsvg, mask_icon, 512, work, "icon-maskable")
        # iOS draws its own rounded corners over a full square.
        files["apple-touch-icon.png"] = rasterise(args.rsvg, mask_icon, 180, work, "apple-touch")
    names = {name: hashed_name(name, data) for name, data in files.items()}

    manifest = {
        "id": "./", "name": "Sparkle Salon", "short_name": "Salon",
        "description": "A makeover game for young children: hair, spa, makeup and dress-up.",
        "start_url": "./", "scope": "./", "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"], "orientation": "portrait",
        "background_color": BACKGROUND, "theme_color": THEME, "categories": ["games", "kids"],
        "icons": [
            {"src": names["icon-192.png"], "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": names["icon-512.png"], "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": names["icon-maskable.png"], "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
        ],
    }
    files["manifest.webmanifest"] = (json.dumps(manifest, indent=1) + "\n").encode()
    names["manifest.webmanifest"] = hashed_name("manifest.webmanifest",
                                                files["manifest.webmanifest"])

    templates = [(args.web / f).read_text(encoding="utf-8") for f in ("shell.html", "boot.js", "sw.js")]
    shell, boot, worker = templates
    if "</script" in boot:
        fail("boot.js may not contain </script")
    # The version: every file's name (their content) and the templates around them.
    version = digest((json.dumps(names, sort_keys=True) + "".join(templates)).encode())
    page = fill(shell, {
        "background": BACKGROUND, "theme": THEME,
        "manifest": names["manifest.webmanifest"], "favicon": names["favicon.svg"],
        "apple_touch_icon": names["apple-touch-icon.png"],
        "runtime": names["index.js"],
        "preloads": "\n".join(f'<link rel="preload" href="{names[name]}" as="fetch" crossorigin>'
                              for name in ["index.wasm", "index.data"] + scenes.get("0", [])),
        "boot": fill(boot, {"files": json.dumps(names, sort_keys=True), "version": version,
                            "scenes": json.dumps(scenes, sort_keys=True)}, "boot.js"),
    }, "shell.html")
    worker = fill(worker, {"version": version,
                           "files": json.dumps(["./"] + sorted(names.values()), indent=1)}, "sw.js")

    shutil.rmtree(args.out, ignore_errors=True)
    args.out.mkdir(parents=True)
    for name, data in files.items():
        write(args.out / names[name], data, args.brotli)
    write(args.out / "index.html", page.encode("utf-8"), args.brotli)
    write(args.out / "sw.js", worker.encode("utf-8"), args.brotli)


if __name__ == "__main__":
    main()
