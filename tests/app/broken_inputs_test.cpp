// Broken inputs to the whole game, one table: each case breaks one scene file, prefab, build
// list, asset, preference file, photo, script or command line, runs the real game headless and
// expects its one clear line, its exit status (0: the game goes on, 1: an expectation failed, 2: it
// cannot start) and the saved preferences still there.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/png_writer.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/spawn_logged.h"

namespace {

namespace fs = std::filesystem;

// The build passes these three paths in as macros. They are shared by all cases, so a case may
// change only its own copies and links in Place, never what lies behind these paths.
const std::string kGame = SALON_GAME;
const std::string kScenes = SALON_SCENES_DIR;
const std::string kAssets = SALON_ASSETS_DIR;
// A camera size that shows the whole play area on every screen shape of the table.
const std::string kSaved = R"({"CameraSize": 9, "Muted": 1})";

// A status of -1 means that the game was never started; no case expects it, so a failed spawn
// fails the case.
struct Result {
  int status = -1;
  std::string log;
};

// Runs the game to its end and returns its exit status together with everything it logged. It
// blocks without a time limit, so each case relies on its frame count or its failure to end the
// run.
Result runGame(const std::vector<std::string>& args, const std::string& logPath) {
  std::vector<std::string> argv{kGame};
  argv.insert(argv.end(), args.begin(), args.end());
  Result r;
  if (const pid_t pid = spawnLogged(argv, logPath); pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A game killed by a signal gets 128 plus the signal's number, as in a shell: a segmentation
    // fault (11) gives 139, which cannot be mistaken for the statuses 0 to 2 of the table.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Read only after waitpid, when the game has written its last line.
  r.log = readText(logPath);
  return r;
}

// Counts lines, not occurrences: a line that holds the fragment twice counts once, and a fragment
// that spans a line break is never found.
int linesWith(const std::string& log, const std::string& fragment) {
  std::istringstream lines(log);
  int n = 0;
  for (std::string line; std::getline(lines, line);) n += line.find(fragment) != std::string::npos;
  return n;
}

/// Where one case runs: its own folder with a preference folder holding kSaved, a copy of the
/// scenes and a link to every built asset.
struct Place {
  // Has to stay the first member: the paths below are built from it, and members are initialised
  // in the order of their declaration.
  TempFolder dir;
  std::string prefs = dir.path() + "prefs";
  std::string scenes = dir.path() + "scenes";
  std::string assets = dir.path() + "assets";

  Place() {
    fs::create_directories(prefs);
    writeText(prefs + "/preferences.json", kSaved);
    // The scenes are real copies, so that a case can overwrite one in place.
    fs::copy(kScenes, scenes, fs::copy_options::recursive);
    fs::create_directories(assets);
    // The walk reaches a folder before its contents, so the folder that a link goes into already
    // exists. Only files become links; folders are real, which lets a case remove or replace a
    // single entry without touching the built assets.
    for (auto& e : fs::recursive_directory_iterator(kAssets)) {
      const fs::path to = assets / fs::relative(e.path(), kAssets);
      if (e.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(e.path(), to);
    }
  }
  // Returns the full path, ready to be put on the command line.
  std::string file(const std::string& name, const std::string& text) {
    writeText(dir.path() + name, text);
    return dir.path() + name;
  }
  /// A file in the scenes folder, where prefab paths start.
  std::string sceneFile(const std::string& name, const std::string& text) {
    writeText(scenes + "/" + name, text);
    return scenes + "/" + name;
  }
  // Removes first because an asset path is a link: writing straight to it would follow the link
  // and overwrite the built asset that the other cases share. Removing takes away only the link.
  void replace(const std::string& path, const std::string& text) {
    fs::remove(path);
    writeText(path, text);
  }
};

// One row of the table. The last two members have defaults, so most rows stop after `line`; a row
// that needs only checkSaved passes an empty `file`.
struct Case {
  const char* name;
  // Breaks something in the place and returns the command line after the common options.
  std::function<std::vector<std::string>(Place&)> breakIt;
  // The exit status the game must end with, compared exactly.
  int status;
  std::string line;       // exactly one line of the log holds it
  std::string file = "";  // an asset file the case breaks: exactly one line names it
  // The saved preferences after the run: kSaved's values unless the case breaks them.
  std::function<void(Place&)> checkSaved = nullptr;
};

// Writes the text as t.json and starts the game on it, which is why the expected lines of the
// scene cases begin with that name.
std::vector<std::string> scene(Place& p, const std::string& text) {
  return {"--scene", p.sceneFile("t.json", text)};
}

// Pairs the script with a small fixture scene, so that a failure can be put down to the script and
// not to the scene.
std::vector<std::string> script(Place& p, const std::string& text) {
  return {"--scene", std::string(APP_FIXTURES) + "/hello.json", "--script", p.file("s.json", text)};
}

// Writes depth + 1 files in which each prefab names the next one twice, so the objects double at
// every level. With depth 20 the 21 small files would unfold into 2^20 = 1048576 leaves, far past
// the limit of 10000 objects, though there is no cycle.
std::string prefabChain(Place& p, int depth) {
  for (int i = 0; i < depth; ++i) {
    const std::string next = "prefabs/p" + std::to_string(i + 1) + ".json";
    p.sceneFile("prefabs/p" + std::to_string(i) + ".json",
                R"({"children": [{"prefab": ")" + next + R"("}, {"prefab": ")" + next + "\"}]}");
  }
  // The last prefab is empty and ends the chain.
  p.sceneFile("prefabs/p" + std::to_string(depth) + ".json", "{}");
  return R"({"objects": [{"prefab": "prefabs/p0.json"}]})";
}

// Compares parsed values, so a game that rewrites the file with other spacing or key order still
// passes, while a lost, changed or added key fails.
void expectSavedKept(Place& p) {
  const auto saved = nlohmann::json::parse(readText(p.prefs + "/preferences.json"));
  EXPECT_EQ(saved, nlohmann::json::parse(kSaved));
}

// The game's closing line when it cannot show its first scene. The loop below checks that it is
// not repeated.
const std::string kFirst = "sparkle_salon: the first scene could not be loaded";

// The photos folder: a file named as a photo is, holding `bytes`; the album opened over it.
const std::string kPhoto = "20250314-101502-00.png";
// Encodes a real 8 x 6 picture, 4 bytes a pixel and each byte 200. The photo cases cut, stretch or
// damage these bytes, so that the fault they add is the only one in the file.
std::string photoBytes() {
  eng::RgbaImage image{8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 200)};
  std::string why;
  const auto bytes = eng::PngWriter::encode(image, why);
  return std::string(bytes.begin(), bytes.end());
}
// Puts the photo in place before the game starts, then asks for build index 9 and ten frames.
std::vector<std::string> album(Place& p, const std::string& bytes) {
  fs::create_directories(p.prefs + "/photos");
  writeText(p.prefs + "/photos/" + kPhoto, bytes);
  return {"--start", "9", "--frames", "10"};
}
// Whatever the album made of it, the file is still there as it was.
std::function<void(Place&)> photoKept(std::uintmax_t size) {
  // Captures the size by value because the returned function is called long after photoKept has
  // returned. Only the file's size is compared, not its bytes.
  return [size](Place& p) {
    expectSavedKept(p);
    EXPECT_EQ(fs::file_size(p.prefs + "/photos/" + kPhoto), size);
  };
}

// Runs every row of the table in a fresh Place and compares the exit status, the log and the files
// left behind. A new case needs only a new row.
TEST(BrokenInputs, EachGivesItsOneLineAndStatusAndLosesNothingSaved) {
  // Expected lines are fragments, so paths and other varying text can be left out. Positions are
  // exact, though: the first scene text is 13 characters long, and the parser reports column 14,
  // just past its end.
  const std::vector<Case> cases = {
      // ---- Scene files
      {"scene not JSON", [](Place& p) { return scene(p, "{\"objects\": ["); }, 2,
       "t.json: not valid JSON: parse error at line 1, column 14"},
      {"field of the wrong type",
       [](Place& p) {
         return scene(p, R"({"objects": [{"id": "c", "components": [
                             {"type": "Camera", "orthographicSize": "big"}]}]})");
       },
       2, "t.json: object \"c\": field \"orthographicSize\": expected number, got string"},
      {"number no float holds",
       [](Place& p) {
         // 1e300 is valid JSON and fits a double, but a float ends near 3.4e38, so the check has
         // to come before the value is narrowed.
         return scene(p, R"({"objects": [{"id": "c", "components": [
                             {"type": "Camera", "orthographicSize": 1e300}]}]})");
       },
       2, "field \"orthographicSize\": expected number, got a number out of range"},
      {"unknown component",
       [](Place& p) {
         return scene(p, R"({"objects": [{"id": "c", "components": [{"type": "Nope"}]}]})");
       },
       2, "t.json: object \"c\": unknown component type \"Nope\""},
      {"nested too deeply",
       [](Place& p) { return scene(p, "{\"objects\": " + std::string(300, '[') + "]}"); }, 2,
       "t.json: nested deeper than 256 levels"},
      {"a scene that is fine", [](Place& p) { return scene(p, R"({"objects": [{"id": "c"}]})"); },
       0, "sparkle_salon: 5 frames"},
      // ---- What a field's reflection entry requires, checked once references resolve
      {"a required reference left out",
       [](Place& p) {
         return scene(p, R"({"objects": [{"id": "s", "components": [{"type": "FinalScene"}]}]})");
       },
       2, "t.json: object \"s\": field \"FinalBtn\": must be set"},
      {"a required entry of a list left empty",
       [](Place& p) {
         // The list itself is there and only its entry is null, so the message has to give the
         // index as well as the field.
         return scene(p, R"({"objects": [{"id": "s", "components": [
                             {"type": "CharacterSlotActivator", "covers": [null]}]}]})");
       },
       2, "t.json: object \"s\": field \"covers[0]\": must be set"},
      {"a reference to an object without the component it needs",
       [](Place& p) {
         // The reference resolves, since "@f" is the object itself; what fails is the component
         // that the field needs on it.
         return scene(p, R"({"objects": [{"id": "f", "components": [
                             {"type": "HairParticle", "HAir": "@f"}]}]})");
       },
       2, "t.json: object \"f\": field \"HAir\": object \"f\" has no Collider2D"},
      {"a record's reference to an object without the component it needs",
       [](Place& p) {
         // The same fault one level deeper, inside a record in a list: the message must spell out
         // the whole path to the field.
         return scene(p, R"({"objects": [{"id": "m", "components": [
                             {"type": "ChoiceMarker", "choices": [{"slot": "@m"}]}]}]})");
       },
       2, "t.json: object \"m\": field \"choices[0].slot\": object \"m\" has no UiTint"},
      {"a reference to an object without the child reached by number",
       [](Place& p) {
         // Every other reference is filled, with "band" serving for most of them, so that the
         // missing child is the only fault left. The shower has the components it needs but no
         // children, hence "it has 0".
         return scene(p, R"({"objects": [
             {"id": "band", "components": [{"type": "BandagePlacement", "otherObject": "@band",
                                            "Indication": "@band"}]},
             {"id": "shower", "components": [{"type": "BoxCollider2D"}, {"type": "ToolDrag"}]},
             {"id": "s", "components": [{"type": "MakeUpScene", "Hairband": "@band",
               "cucumbers": "@band", "CumcberP": "@band", "Shower": "@shower",
               "CharacterCollection": ["@band", "@band", "@band", "@band"]}]}]})");
       },
       2, "t.json: object \"s\": field \"Shower\": object \"shower\" has no child 0 (it has 0)"},
      {"a list shorter than its component indexes",
       [](Place& p) {
         // The field is left out altogether, so its list counts as having 0 entries.
         return scene(p, R"({"objects": [{"id": "s", "components": [{"type": "SoundManager"}]}]})");
       },
       2, "t.json: object \"s\": field \"TaskSound\": needs at least 5 entries, has 0"},
      // ---- Prefabs
      {"missing prefab",
       [](Place& p) { return scene(p, R"({"objects": [{"prefab": "prefabs/none.json"}]})"); }, 2,
       "cannot read prefab \"prefabs/none.json\""},
      {"prefab cycle",
       [](Place& p) {
         // The two prefabs name each other, so building either would never end unless the loader
         // notices the repeat.
         p.sceneFile("prefabs/a.json", R"({"children": [{"prefab": "prefabs/b.json"}]})");
         p.sceneFile("prefabs/b.json", R"({"children": [{"prefab": "prefabs/a.json"}]})");
         return scene(p, R"({"objects": [{"prefab": "prefabs/a.json"}]})");
       },
       2, "prefab cycle: "},
      {"prefabs that multiply", [](Place& p) { return scene(p, prefabChain(p, 20)); }, 2,
       "t.json: more than 10000 objects, while building prefabs "},
      {"override of nothing",
       [](Place& p) {
         // The prefab is a real one from the copied scenes; only the override's key matches
         // nothing in it.
         return scene(p, R"({"objects": [{"id": "cam", "prefab": "prefabs/world_camera.json",
                             "overrides": {"nope": {"active": false}}}]})");
       },
       2, "override \"nope\": no such object in \"prefabs/world_camera.json\""},
      // ---- The build list
      {"build list not JSON",
       [](Place& p) {
         // No extra arguments: without --scene the game takes its first scene from the build list,
         // which is what this case breaks.
         p.replace(p.scenes + "/build.json", "[\"splash.json\",");
         return std::vector<std::string>{};
       },
       2, "build.json: expected a list of scene files [\"splash.json\", ...]: not valid JSON"},
      {"build list of numbers",
       [](Place& p) {
         p.replace(p.scenes + "/build.json", "[1, 2]");
         return std::vector<std::string>{};
       },
       2, "build.json: expected a list of scene files"},
      {"a later scene broken",
       [](Place& p) {
         // The first scene is intact, so the game starts, and 240 frames give it time to reach the
         // menu. The status is 0 because a later scene that fails does not end the run. The id is
         // the broken field itself, so the message has no name to show.
         p.replace(p.scenes + "/main_menu.json", R"({"objects": [{"id": 1}]})");
         return std::vector<std::string>{"--frames", "240"};
       },
       0, "main_menu.json: object \"(unnamed)\": field \"id\": expected string"},
      {"a free index to start at",
       [](Place& p) {
         // Index 1 lies inside this list of two, but its name is empty; the next case goes past
         // the end of the list. Both must give the same message.
         p.replace(p.scenes + "/build.json", R"(["splash.json", ""])");
         return std::vector<std::string>{"--start", "1"};
       },
       2, "no scene at build index 1"},
      {"an index past the list",
       [](Place&) {
         return std::vector<std::string>{"--start", "99"};
       },
       2, "no scene at build index 99"},
      // ---- Assets
      {"no catalogue",
       [](Place& p) {
         // Removes the link only; the built catalogue stays for the other cases.
         fs::remove(p.assets + "/catalogue.json");
         return std::vector<std::string>{};
       },
       2, "assets: cannot read catalogue"},
      {"catalogue not JSON",
       [](Place& p) {
         // Writes a new file beside the link and renames it over the link. A rename replaces the
         // link itself, so the built catalogue behind it is not written to.
         writeText(p.assets + "/catalogue.json.new", "{\"sprite\": ");
         fs::rename(p.assets + "/catalogue.json.new", p.assets + "/catalogue.json");
         return std::vector<std::string>{};
       },
       2, "catalogue.json: not valid JSON"},
      {"a picture missing",
       [](Place& p) {
         // Later options replace the common ones, so this run has 20 frames instead of 5. Both the
         // asset's key and its file path must show up on exactly one line.
         fs::remove(p.assets + "/art/ui/splash/logo.png");
         return std::vector<std::string>{"--frames", "20"};
       },
       0, "assets: sprite:ui/splash/logo: missing \"", "art/ui/splash/logo.png"},
      {"a picture that 36 objects show missing",
       [](Place& p) {
         // Many objects ask for the same picture, yet the log may name it only once.
         fs::remove(p.assets + "/art/hair/soap.png");
         return std::vector<std::string>{"--start", "3"};
       },
       0, "assets: sprite:hair/soap: missing \"", "art/hair/soap.png"},
      {"a sound missing, with the audio device open",
       [](Place& p) {
         fs::remove(p.assets + "/sounds/click.ogg");
         return std::vector<std::string>{"--start", "6"};
       },
       0, "assets: audio:click: missing \"", "sounds/click.ogg"},
      {"a picture cut short",
       [](Place& p) {
         // Reads through the link, then replaces the link with the first 100 bytes. A PNG's
         // signature and header chunk take 33 bytes, so the file still opens as a picture and
         // fails only while its pixels are decoded.
         const std::string path = p.assets + "/art/ui/menu/background.png";
         const std::string head = readText(path).substr(0, 100);
         p.replace(path, head);
         return std::vector<std::string>{"--start", "1"};
       },
       0, "assets: sprite:ui/menu/background: cannot decode \"", "art/ui/menu/background.png"},
      // ---- Preferences
      {"preferences garbage",
       [](Place& p) {
         // Four bytes that are not JSON. This row brings its own check because the saved values
         // cannot survive here; instead the unreadable bytes must be kept unchanged in a file of
         // their own.
         p.replace(p.prefs + "/preferences.json", "\x7f\x45\x4c\x46");
         return std::vector<std::string>{"--frames", "5"};
       },
       0, "preferences: corrupt or unreadable file", "",
       [](Place& p) {
         EXPECT_EQ(readText(p.prefs + "/preferences.json.corrupt-1"), "\x7f\x45\x4c\x46");
       }},
      {"a camera size no float holds",
       [](Place& p) {
         // One bad value in a file that is otherwise good: only that key may be dropped.
         p.replace(p.prefs + "/preferences.json", R"({"CameraSize": 1e300, "Muted": 1})");
         return std::vector<std::string>{"--frames", "5"};
       },
       0, "key \"CameraSize\": expected a number that fits a float, got 1e+300", "",
       [](Place& p) {
         const auto saved = nlohmann::json::parse(readText(p.prefs + "/preferences.json"));
         EXPECT_EQ(saved["Muted"], 1);                       // the mute switch survives
         EXPECT_GT(saved["CameraSize"].get<double>(), 0.0);  // measured again
       }},
      {"a camera size that fits no screen",
       [](Place& p) {
         // Unlike 1e300, -5 fits a float and passes the type check, so it has to be refused for
         // its meaning, with a different line.
         p.replace(p.prefs + "/preferences.json", R"({"CameraSize": -5, "Muted": 1})");
         return std::vector<std::string>{"--frames", "5"};
       },
       0, "stored CameraSize -5 fits no screen; measuring again", "",
       [](Place& p) {
         // The file must hold a new positive size by the end of the run, and the other key must be
         // unchanged.
         const auto saved = nlohmann::json::parse(readText(p.prefs + "/preferences.json"));
         EXPECT_EQ(saved["Muted"], 1);
         EXPECT_GT(saved["CameraSize"].get<double>(), 0.0);
       }},
      // ---- Photos
      {"a photo cut short", [](Place& p) { return album(p, photoBytes().substr(0, 40)); }, 0,
       "album: " + kPhoto + ": truncated; left out", "", photoKept(40)},
      {"a note named as a photo",
       [](Place& p) { return album(p, "shopping: milk, eggs, glitter glue"); }, 0,
       "album: " + kPhoto + ": not a PNG; left out", "", photoKept(34)},
      {"a photo of 100 MB",
       [](Place& p) {
         // album() has to run first, since it writes the file that is stretched here. The size is
         // 100 x 1048576 = 104857600 bytes, above the limit of 33554432 (32 x 1048576), so the
         // photo must be refused for its size.
         auto args = album(p, photoBytes());
         fs::resize_file(p.prefs + "/photos/" + kPhoto, std::uintmax_t{100} << 20);
         return args;
       },
       0, "album: " + kPhoto + ": 104857600 bytes, more than the 33554432 bytes a picture may have",
       "", photoKept(std::uintmax_t{100} << 20)},
      {"a photo whose pixels are damaged",
       [](Place& p) {
         std::string bytes = photoBytes();
         // Flips the bits of the compressed pixels and leaves the structure around them whole. The
         // first 41 bytes are the signature (8), the header chunk (25) and the data chunk's length
         // and type (8); the last 16 are that chunk's checksum (4) and the end chunk (12). This
         // holds while the encoder writes a single data chunk right after the header.
         for (std::size_t i = 41; i < bytes.size() - 16; ++i)
           bytes[i] = static_cast<char>(~bytes[i]);
         return album(p, bytes);
       },
       0, "album: " + kPhoto + ": damaged image data", "", photoKept(photoBytes().size())},
      {"a photo folder that is a file",
       [](Place& p) {
         // A plain file takes the name of the photos folder, so the game can neither create the
         // folder nor write into it.
         writeText(p.prefs + "/photos", "not a folder");
         // The camera shows with the showcase's arrow, after her moment (5 s).
         std::vector<std::string> args = {"--start", "8", "--frames", "400"};
         args.push_back("--script");
         // The script proves that the photo was really attempted: if the flash is not active one
         // frame after the tap, the expectation fails and the status is 1 instead of 0.
         args.push_back(p.file("s.json", R"([{"frame": 312, "tap": [70, 200]},
                                             {"frame": 313, "expect": {"active": "Flash"}}])"));
         return args;
       },
       0, "photo: not kept: cannot create ", "",
       [](Place& p) {
         // The file that was in the way must be left alone, along with the preferences.
         expectSavedKept(p);
         EXPECT_EQ(readText(p.prefs + "/photos"), "not a folder");
       }},
      // ---- Scripts
      {"script not JSON", [](Place& p) { return script(p, "[{\"frame\": 1,"); }, 2,
       "input script: not valid JSON"},
      {"quit of the wrong type",
       [](Place& p) { return script(p, R"([{"frame": 1, "quit": "yes"}])"); }, 2,
       "entry 0: \"quit\" must be true or false, got \"yes\""},
      {"key action of the wrong type",
       [](Place& p) { return script(p, R"([{"frame": 1, "key": "m", "action": 5}])"); }, 2,
       "\"action\" must be \"press\", \"down\" or \"up\", got 5"},
      {"frame near the 64-bit maximum",
       [](Place& p) { return script(p, R"([{"frame": 9223372036854775807, "tap": [1, 2]}])"); }, 2,
       "\"frame\": expected a whole number from 0 to 2147483647"},
      {"finger past 32 bits",
       [](Place& p) {
         // 4294967296 is 2^32 and would become finger 0, a valid one, if it were cut to 32 bits
         // before the range check.
         return script(p,
                       R"([{"frame": 1, "touch": "down", "finger": 4294967296, "x": 1, "y": 1}])");
       },
       2, "\"finger\": expected a whole number from 0 to 63, got 4294967296"},
      {"drag frames past 32 bits",
       [](Place& p) {
         // 2^32 + 1 would wrap to 1, the smallest count allowed, and the drag would run unnoticed.
         return script(
             p, R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 4294967297}}])");
       },
       2, "\"frames\": expected a whole number from 1 to 100000, got 4294967297"},
      {"no script file",
       [](Place& p) {
         return std::vector<std::string>{"--script", p.dir.path() + "none.json"};
       },
       2, "script: cannot read"},
      {"expectation of the wrong type",
       [](Place& p) { return script(p, R"([{"frame": 2, "expect": {"scene": 5}}])"); }, 1,
       "expectation failed: malformed expectation: \"scene\": expected a string, got 5"},
      // ---- Command lines
      {"size past 32 bits",
       [](Place&) {
         // The same trap: cut to 32 bits, the width would be 1, which is within the limits.
         return std::vector<std::string>{"--size", "4294967297x10"};
       },
       2, "--size: expected WxH, each a whole number from 1 to 16384, got 4294967297x10"},
      {"frames past 64 bits",
       [](Place&) {
         // 23 digits do not fit a signed 64-bit number, so the failure is in reading the number
         // and not only in its range.
         return std::vector<std::string>{"--frames", "99999999999999999999999"};
       },
       2, "--frames: expected a whole number from 0 to 9223372036854775807"},
      {"unknown option", [](Place&) { return std::vector<std::string>{"--bogus"}; }, 2,
       "unknown option: --bogus"},
      {"a 1 x 1 screen",
       [](Place&) {
         // The smallest size accepted must still render; the line shows the size really used.
         return std::vector<std::string>{"--size", "1x1", "--frames", "30"};
       },
       0, "render: software 1 x 1"},
      {"an 8192 x 8192 screen",
       [](Place&) {
         // 67 million pixels a frame, hence only two frames.
         return std::vector<std::string>{"--size", "8192x8192", "--frames", "2"};
       },
       0, "render: software 8192 x 8192"},
      {"preference folder that is a file",
       [](Place& p) {
         // Overrides the common --prefs-dir with a plain file. The usual folder is then not in
         // use, and the default check finds its preferences as they were written.
         return std::vector<std::string>{"--prefs-dir", p.file("plain", "x"), "--frames", "5"};
       },
       0, "preferences: cannot create folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so no case sees what an earlier one broke.
    Place p;
    std::vector<std::string> args = {"--headless", "--frames", "5",        "--prefs-dir", p.prefs,
                                     "--scenes",   p.scenes,   "--assets", p.assets};
    // breakIt does its damage here, before the game starts. Its arguments go last because rows
    // repeat options such as --frames and --prefs-dir and count on the later value winning.
    for (const std::string& a : c.breakIt(p)) args.push_back(a);
    const Result r = runGame(args, p.dir.path() + "log.txt");
    EXPECT_EQ(r.status, c.status) << r.log;
    // Exactly one: 0 means that the fault went unreported, and 2 or more that it was reported
    // repeatedly.
    EXPECT_EQ(linesWith(r.log, c.line), 1) << r.log;
    // The undefined behaviour sanitizer prints these words, so a build that uses it also fails on
    // a fault that did not change the exit status.
    EXPECT_EQ(linesWith(r.log, "runtime error"), 0) << r.log;
    if (!c.file.empty()) {
      EXPECT_EQ(linesWith(r.log, c.file), 1) << r.log;
    }
    // Headless runs open the dummy audio device: the sound cases read sounds as the game does.
    EXPECT_EQ(linesWith(r.log, "audio: no device"), 0) << r.log;
    // Status 2 alone does not call for this line: a bad option, for example, can stop the game
    // before any scene is loaded. Where the line does appear, it must appear once.
    if (c.status == 2 && r.log.find(kFirst) != std::string::npos) {
      EXPECT_EQ(linesWith(r.log, kFirst), 1);
    }
    // A row's own check takes the place of the default one, so a row that still expects kSaved has
    // to call expectSavedKept itself.
    if (c.checkSaved)
      c.checkSaved(p);
    else
      expectSavedKept(p);
  }
}

}  // namespace
