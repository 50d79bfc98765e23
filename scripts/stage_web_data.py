#!/usr/bin/env python3
"""Stages what the game reads into a clean folder for the browser's data package.

    stage_web_data.py BUILT_ASSETS SCENES OUT DEPFILE

OUT gets scenes/: the build list, every scene it names and every prefab those use (prefabs may
use prefabs), and assets/: the catalogue and every file it names. Nothing else: no
sources, no stray files. DEPFILE (Make syntax, for the build) names every file read. Fails with
a clear message when the build list, a scene or a catalogue entry names a file that is missing.
"""

import json
import shutil
import sys
from pathlib import Path

def fail(message):
    sys.exit(f"stage_web_data: {message}")


def read_json(path, named_by):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except FileNotFoundError:
        fail(f"{named_by} names {path}, which is missing")
    except (OSError, ValueError) as error:
        fail(f"cannot read {path}: {error}")


def prefabs_of(node):
    """Every "prefab" path anywhere in a scene or prefab document."""
    if isinstance(node, dict):
        if isinstance(node.get("prefab"), str):
            yield node["prefab"]
        for value in node.values():
            yield from prefabs_of(value)
    elif isinstance(node, list):
        for value in node:
            yield from prefabs_of(value)


def scene_files(scenes):
    build = read_json(scenes / "build.json", "the build")
    if not isinstance(build, list) or not all(isinstance(f, str) for f in build):
        fail(f"{scenes / 'build.json'}: expected a list of file names")
    files, todo = {"build.json"}, [(f, "build.json") for f in build if f]
    while todo:
        relative, named_by = todo.pop()
        if relative in files:
            continue
        files.add(relative)
        for prefab in prefabs_of(read_json(scenes / relative, named_by)):
            todo.append((prefab, relative))
    return files


def asset_files(assets):
    catalogue = read_json(assets / "catalogue.json", "the build")
    files = {"catalogue.json"}
    for kind, entries in catalogue.items():
        for name, entry in entries.items():
            if not isinstance(entry, dict):
                fail(f"catalogue: {kind}:{name} is not an entry")
            if "file" in entry:
                if not isinstance(entry["file"], str):
                    fail(f"catalogue: {kind}:{name}: \"file\" is not a path")
                files.add(entry["file"])
            # Entries without a file (materials, sprites of a texture) are made of other entries.
    return files


def copy_all(root, files, out):
    for relative in sorted(files):
        source = root / relative
        if not source.is_file():
            fail(f"{source} is missing")
        target = out / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)
    return [root / f for f in sorted(files)]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    assets, scenes, out, depfile = (Path(a) for a in sys.argv[1:])
    shutil.rmtree(out, ignore_errors=True)
    read = copy_all(scenes, scene_files(scenes), out / "scenes")
    read += copy_all(assets, asset_files(assets), out / "assets")
    stamp = out / "staged"
    stamp.write_text(f"{len(read)} files\n")
    deps = " ".join(str(p.resolve()).replace(" ", "\\ ") for p in read)
    depfile.write_text(f"{stamp}: {deps}\n")


if __name__ == "__main__":
    main()
