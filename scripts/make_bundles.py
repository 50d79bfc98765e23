#!/usr/bin/env python3
"""Packs what the browser game reads into bundles that each scene fetches when it needs them.

    make_bundles.py STAGED ART OUT

STAGED is what stage_web_data.py staged (scenes/, assets/ with the build's rasters); ART is the
SVG source of the pictures (assets/art). OUT gets one NAME.bundle per group of files that the
same scenes use, and scenes.json: for each build index, the bundles its scene needs. A scene's
files are its scene file, its prefabs and the assets they name: the data package brings only
the build list and the catalogue.

A picture travels as its SVG, far smaller than its raster, and the page draws it at the
raster's size (from the raster's own header) with the browser's renderer. A drawn SVG cannot
reach the page's fonts, so one with text carries the game's font inside it.

A bundle: a 4-byte little-endian length, that many bytes of JSON (a list of {"path", "size"}
with "width" and "height" for an SVG to draw into the picture at "path", and "text" when it
carries the font), then the files' bytes in that order.
"""

import base64
import json
import struct
import sys
from pathlib import Path


def fail(message):
    sys.exit(f"make_bundles: {message}")


def asset_refs(node):
    """Every "kind:name" asset reference anywhere in a scene or prefab document."""
    if isinstance(node, dict):
        for value in node.values():
            yield from asset_refs(value)
    elif isinstance(node, list):
        for value in node:
            yield from asset_refs(value)
    elif isinstance(node, str) and ":" in node:
        kind, _, name = node.partition(":")
        if kind in ("sprite", "texture", "material", "audio", "font"):
            yield kind, name


def scene_refs(scenes, relative, seen):
    """The asset references of a scene file and of every prefab it uses (their paths go into
    `seen`); a Text without a font of its own uses the catalogue's."""
    if relative in seen:
        return set()
    seen.add(relative)
    doc = json.loads((scenes / relative).read_text(encoding="utf-8"))
    refs = set(asset_refs(doc))
    stack = [doc]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            if node.get("type") == "Text" and "font" not in node:
                refs.add(("font", "comic"))
            if isinstance(node.get("prefab"), str):
                refs |= scene_refs(scenes, node["prefab"], seen)
            stack.extend(node.values())
        elif isinstance(node, list):
            stack.extend(node)
    return refs


def files_of(catalogue, refs):
    files = set()
    todo = list(refs)
    while todo:
        kind, name = todo.pop()
        entry = catalogue.get(kind, {}).get(name)
        if not isinstance(entry, dict):
            continue  # the game reports what its catalogue lacks
        if isinstance(entry.get("file"), str):
            files.add(entry["file"])
        for texture in (entry.get("textures") or {}).values():
            if isinstance(texture, str) and ":" in texture:
                todo.append(tuple(texture.split(":", 1)))
    return files


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG")
    return struct.unpack(">II", data[16:24])


def png_coverage(data):
    """The text of the asset build's coverage chunk ("coVr", before the pixel data), or None."""
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"coVr":
            return data[at + 8:at + 8 + length].decode("ascii")
        if kind == b"IDAT":
            return None
        at += 12 + length
    return None


def with_font(svg, font):
    """The SVG with the game's font inside it, for its text."""
    face = (b'<style>@font-face{font-family:"Comic Neue";font-weight:bold;src:url(data:font/otf;base64,'
            + base64.b64encode(font) + b')}</style>')
    end = svg.index(b">", svg.index(b"<svg")) + 1
    return svg[:end] + face + svg[end:]


def entry(staged, art, relative, font):
    """One file of a bundle (its path in STAGED): its header entry and bytes."""
    data = (staged / relative).read_bytes()
    if relative.startswith("assets/art/") and relative.endswith(".png"):
        svg = art / (relative[len("assets/art/"):-len(".png")] + ".svg")
        if svg.is_file():
            text = svg.read_bytes()
            words = b"<text" in text
            if words:
                text = with_font(text, font)
            width, height = png_size(data)
            head = {"path": relative, "size": len(text), "width": width, "height": height}
            if words:
                head["text"] = True
            # What the picture covers, measured on the build's raster of the same drawing: the
            # page's drawing differs from it by a little anti-aliasing at most, which the
            # measure's one-pixel margins take in.
            coverage = png_coverage(data)
            if coverage:
                head["coverage"] = coverage
            return head, text
    return {"path": relative, "size": len(data)}, data


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    staged, art, out = (Path(a) for a in sys.argv[1:])
    scenes = staged / "scenes"
    build = json.loads((scenes / "build.json").read_text(encoding="utf-8"))
    catalogue = json.loads((staged / "assets" / "catalogue.json").read_text(encoding="utf-8"))
    users = {}  # file -> the build indices whose scene uses it
    for index, relative in enumerate(build):
        if not relative:
            continue
        documents = set()
        refs = scene_refs(scenes, relative, documents)
        files = {"assets/" + f for f in files_of(catalogue, refs)} | {"scenes/" + d for d in documents}
        for file in files:
            users.setdefault(file, set()).add(index)
    stems = {i: Path(f).stem for i, f in enumerate(build) if f}
    font = (staged / "assets" / catalogue["font"]["comic"]["file"]).read_bytes()
    groups = {}  # the scenes that use them -> files
    for file, indices in users.items():
        groups.setdefault(frozenset(indices), []).append(file)

    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("*.bundle"):
        old.unlink()
    needs = {str(i): [] for i in stems}
    for indices, files in sorted(groups.items(), key=lambda g: (min(g[0]), len(g[0]))):
        name = ("common" if len(indices) == len(stems) else
                "-".join(stems[i] for i in sorted(indices)) if len(indices) <= 2 else
                f"shared-{len(indices)}-{'-'.join(str(i) for i in sorted(indices))}")
        parts = [entry(staged, art, f, font) for f in sorted(files)]
        header = json.dumps([p[0] for p in parts], separators=(",", ":")).encode()
        with open(out / f"{name}.bundle", "wb") as bundle:
            bundle.write(struct.pack("<I", len(header)) + header)
            for _, data in parts:
                bundle.write(data)
        for i in indices:
            needs[str(i)].append(f"{name}.bundle")
    (out / "scenes.json").write_text(json.dumps(needs, indent=1) + "\n")


if __name__ == "__main__":
    main()
