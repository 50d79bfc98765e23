#!/usr/bin/env python3
"""scripts/stage_web_data.py: the data package holds what the game reads and nothing else."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "stage_web_data.py"


def write(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(content if isinstance(content, str) else json.dumps(content))


class StageWebData(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = Path(self.tmp.name)
        self.assets, self.scenes, self.out = root / "assets", root / "scenes", root / "out"
        self.depfile = root / "stage.d"
        write(self.scenes / "build.json", ["menu.json", "", "play.json"])
        write(self.scenes / "menu.json", {"objects": [{"id": "cam", "prefab": "prefabs/cam.json"}]})
        write(self.scenes / "play.json", {"objects": [{"id": "a", "children": [
            {"id": "b", "prefab": "prefabs/frame.json"}]}]})
        write(self.scenes / "prefabs/frame.json", {"id": "f", "children": [
            {"id": "c", "prefab": "prefabs/cam.json"}]})
        write(self.scenes / "prefabs/cam.json", {"id": "cam"})
        write(self.scenes / "prefabs/unused.json", {"id": "unused"})
        write(self.scenes / "README.md", "not for the game")
        write(self.assets / "catalogue.json", {
            "sprite": {"ui/play": {"file": "art/ui/play.png", "pivot": [0.5, 0.5]}},
            "audio": {"click": {"file": "sounds/click.ogg"}},
            "font": {"comic": {"file": "fonts/comic.otf"}}})
        for f in ["art/ui/play.png", "sounds/click.ogg", "fonts/comic.otf", "art/ui/stray.png"]:
            write(self.assets / f, f)

    def tearDown(self):
        self.tmp.cleanup()

    def stage(self):
        return subprocess.run([sys.executable, str(SCRIPT), str(self.assets), str(self.scenes),
                               str(self.out), str(self.depfile)], capture_output=True, text=True)

    def staged(self):
        return sorted(str(p.relative_to(self.out)) for p in self.out.rglob("*") if p.is_file())

    def test_stages_the_build_list_its_prefabs_and_the_catalogue_files_only(self):
        write(self.out / "left_over.png", "from an earlier run")
        result = self.stage()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.staged(), [
            "assets/art/ui/play.png", "assets/catalogue.json", "assets/fonts/comic.otf",
            "assets/sounds/click.ogg", "scenes/build.json", "scenes/menu.json", "scenes/play.json",
            "scenes/prefabs/cam.json", "scenes/prefabs/frame.json", "staged"])
        deps = self.depfile.read_text()
        self.assertTrue(deps.startswith(f"{self.out / 'staged'}: "))
        self.assertIn(str((self.scenes / "prefabs/frame.json").resolve()), deps)
        self.assertNotIn("unused.json", deps)

    def test_a_missing_file_fails_with_its_name(self):
        cases = [
            (self.scenes / "play.json", "play.json"),
            (self.scenes / "prefabs/cam.json", "cam.json"),
            (self.assets / "sounds/click.ogg", "click.ogg"),
        ]
        for missing, name in cases:
            with self.subTest(missing=name):
                content = missing.read_text()
                missing.unlink()
                result = self.stage()
                write(missing, content)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(name, result.stderr)
                self.assertIn("missing", result.stderr)


if __name__ == "__main__":
    unittest.main()
