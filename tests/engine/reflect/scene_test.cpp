/*
 * Tests how scene text becomes live objects: field values, references, prefabs with overrides,
 * build lists and the messages for input that is refused. Most tests pass text to load, which
 * hands it to loadSceneText with a made-up path inside the test scenes folder, then find the
 * results by object name. Refused input must leave the runtime as it was and log a single line
 * that starts with that path. The asset cache is shared by the whole process, so the fixture
 * empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/scene_file.h"
#include "tests/engine/reflect/fixtures.h"

namespace {

const std::string kScenes = REFLECT_SCENES;
// Nothing is read from this path. It gives the text a folder, from which names such as
// "prefabs/bag.json" are resolved, and it opens each logged message.
const std::string kOrigin = kScenes + "/t.json";

class SceneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::registerFixtureTypes();
    // The cache outlives a test, so clips or loaders left by one would change what the next can
    // resolve. After the reset, "audio:click" is the one asset that scenes can name unless a test
    // adds more.
    eng::Assets::instance().reset();
    eng::Assets::instance().put("click", std::make_shared<fixture::Clip>(fixture::Clip{"click"}));
  }
  void TearDown() override { eng::Assets::instance().reset(); }

  // Searches by name and not by id. The two are the same only where the scene gives no name, and
  // the first match wins.
  eng::GameObject* named(const std::string& name) const {
    for (eng::GameObject* o : runtime.objects())
      if (o->name == name) return o;
    return nullptr;
  }
  // Callers must name an object that has a Probe.
  fixture::Probe& probe(const std::string& name) const {
    eng::GameObject* o = named(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<fixture::Probe>();
  }
  bool load(const std::string& text) { return eng::loadSceneText(runtime, text, kOrigin); }

  eng::Runtime runtime;
};

// The two objects write the same kinds of value in different ways: colours as hex text or as
// numbers, the mode by name or by number, rotation and scale as one number or as a list.
TEST_F(SceneFile, EveryFieldKindReadsFromJson) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "p", "layer": 5, "position": [1, 2], "rotation": 90, "scale": 2,
     "components": [{"type": "Probe", "AllowToDrag": true, "count": -7, "mask": 4294967295,
       "speed": 1.5, "label": "hi", "size": [1, 2], "offset": [1, 2, 3], "tint": "#ff000080",
       "paint": [10, 20, 30], "mode": "FloodFill", "clip": "audio:click",
       "numbers": [1, 2, 3], "flags": [true, false, true],
       "details": [{"label": "d0"}, {"label": "d1", "CollectionOFITems": []}]}]},
    {"id": "q", "position": [0, 0, 4], "rotation": [0, 0, 45], "scale": [1, 3],
     "components": [{"type": "Probe", "mode": 1, "tint": [0, 0.5, 1, 1], "paint": "#01020304",
                     "enabled": false}]}
  ]})"));
  auto& p = probe("p");
  EXPECT_TRUE(p.AllowToDrag);
  EXPECT_EQ(p.count, -7);
  // 4294967295 is 2^32 - 1, all 32 bits set, which reads as -1 in a signed int. That lets a mask
  // be written unsigned. One more, 4294967296, no longer fits and is refused in the table further
  // down.
  EXPECT_EQ(p.mask, -1);
  EXPECT_FLOAT_EQ(p.speed, 1.5f);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.size, glm::vec2(1, 2));
  EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(p.tint.x, 1.0f);
  // The last hex pair is alpha: 0x80 is 128 of 255.
  EXPECT_FLOAT_EQ(p.tint.w, 128.0f / 255.0f);
  // The file gives three numbers, so alpha falls back to 255, which is opaque.
  EXPECT_EQ(p.paint, (eng::Color32{10, 20, 30, 255}));
  EXPECT_EQ(p.mode, fixture::DrawMode::FloodFill);
  ASSERT_NE(p.clip, nullptr);
  EXPECT_EQ(p.clip->name, "click");
  EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.flags, (std::vector<bool>{true, false, true}));
  ASSERT_EQ(p.details.size(), 2u);
  EXPECT_EQ(p.details[1].label, "d1");
  eng::GameObject& po = p.gameObject();
  EXPECT_EQ(po.name, "p");  // the id names an object without a name
  EXPECT_EQ(po.layer, 5);
  // Two numbers set x and y and leave z at 0. For a scale, the z left out is 1, as q shows below,
  // so that a flat scale doesn't squash the object.
  EXPECT_EQ(po.transform().localPosition, glm::vec3(1, 2, 0));
  EXPECT_NEAR(po.transform().localEulerAngles().z, 90.0f, 1e-3f);
  // A single number scales all three axes.
  EXPECT_EQ(po.transform().localScale, glm::vec3(2));
  EXPECT_EQ(p.created, 1);

  auto& q = probe("q");
  EXPECT_EQ(q.mode, fixture::DrawMode::CustomBrush);
  EXPECT_EQ(q.tint, eng::Color(0, 0.5f, 1, 1));
  EXPECT_EQ(q.paint, (eng::Color32{1, 2, 3, 4}));
  EXPECT_FALSE(q.enabled());
  // The component is there and its fields are filled in, but onCreate has not run because the file
  // disables it.
  EXPECT_EQ(q.created, 0);
  EXPECT_EQ(q.gameObject().transform().localPosition, glm::vec3(0, 0, 4));
  EXPECT_EQ(q.gameObject().transform().localScale, glm::vec3(1, 3, 1));
}

// Object a refers to b and c before either is declared, so references can only be settled once all
// the objects exist. The names Bee and Sea differ from the ids b and c, which shows that
// references go by id.
TEST_F(SceneFile, ReferencesResolveForwardAndInsideRecordsAndLists) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "a", "components": [{"type": "Probe", "other": "@b", "peer": "@b:Probe",
       "items": ["@b", null, "@a"], "details": [{"CollectionOFITems": ["@c"]}]}]},
    {"id": "b", "name": "Bee", "components": [{"type": "Empty"}, {"type": "Probe", "peer": "@b"}],
     "children": [{"id": "c", "name": "Sea"}]}
  ]})"));
  auto& a = probe("a");
  eng::GameObject* b = named("Bee");
  EXPECT_EQ(a.other, b);
  EXPECT_EQ(a.peer, b->getComponent<fixture::Probe>());
  // A null in the list keeps its place as an empty entry, so the indexes of the entries after it
  // don't shift.
  EXPECT_EQ(a.items, (std::vector<eng::GameObject*>{b, nullptr, &a.gameObject()}));
  EXPECT_EQ(a.details[0].CollectionOFITems[0], named("Sea"));
  EXPECT_EQ(named("Sea")->transform().parent(), &b->transform());
  // "@b" names only the object. The field's type picks the component, so the Empty that comes
  // first on it is passed over.
  EXPECT_EQ(probe("Bee").peer, &probe("Bee"));
}

// Anna and Bella share a prefab, and the overrides differ between them. Checking the two side by
// side shows that an override changes its own instance and does not leak into the other through
// the shared prefab.
TEST_F(SceneFile, PrefabInstancesTakeOverridesAndKeepTheirOwnIds) {
  ASSERT_TRUE(eng::loadSceneFile(runtime, kScenes + "/salon.json"));
  eng::GameObject* anna = named("Anna");
  eng::GameObject* bella = named("Bella");
  ASSERT_TRUE(anna && bella);
  EXPECT_EQ(anna->transform().localPosition, glm::vec3(-3, 0, 0));

  // Children keep their order: the hair is child 0, the bag child 1, and the hat added to Bella
  // comes after them as child 2.
  eng::GameObject& annaHair = anna->transform().child(0)->gameObject();
  eng::GameObject& bellaHair = bella->transform().child(0)->gameObject();
  EXPECT_EQ(annaHair.name, "RedHair");
  EXPECT_FALSE(annaHair.activeSelf());
  EXPECT_EQ(bellaHair.name, "Hair");
  EXPECT_TRUE(bellaHair.activeSelf());
  EXPECT_EQ(annaHair.transform().localPosition, glm::vec3(0, 2, 0));

  auto& annaHairProbe = *annaHair.getComponent<fixture::Probe>();
  EXPECT_EQ(annaHairProbe.label, "red");
  EXPECT_EQ(annaHairProbe.count, 5);
  EXPECT_EQ(annaHairProbe.other, anna);  // overrides keep the fields they do not name
  EXPECT_EQ(bellaHair.getComponent<fixture::Probe>()->label, "");
  // References inside an instance point into that instance.
  EXPECT_EQ(anna->getComponent<fixture::Probe>()->other, &annaHair);
  EXPECT_EQ(bella->getComponent<fixture::Probe>()->other, &bellaHair);
  EXPECT_EQ(bella->getComponent<fixture::Probe>()->peer, bellaHair.getComponent<fixture::Probe>());

  // The bag is checked on both instances, because only Anna's label is overridden and Bella's must
  // still be the prefab's own.
  EXPECT_EQ(anna->transform().child(1)->gameObject().getComponent<fixture::Probe>()->label,
            "red bag");
  EXPECT_EQ(bella->transform().child(1)->gameObject().getComponent<fixture::Probe>()->label, "bag");
  EXPECT_NE(bella->getComponent<fixture::Empty>(), nullptr);
  EXPECT_EQ(bella->transform().child(2)->gameObject().name, "Hat");

  auto& judge = probe("judge");
  // The judge belongs to the scene, so its references reach into the instances from outside.
  EXPECT_EQ(judge.other, &annaHair);
  EXPECT_EQ(judge.peer, bella->getComponent<fixture::Probe>());

  // Components and children added by an override go onto the overridden object, nested
  // instances included, and belong to the file that wrote them: their ids and references are
  // the scene's.
  ASSERT_EQ(annaHair.components().size(), 3u);
  // Index 2 is the last of the three components, after the one that the hair has by itself, so
  // added components go to the end. The cast is valid only as long as that last one is a Probe.
  EXPECT_EQ(static_cast<fixture::Probe&>(*annaHair.components()[2]).label, "extra");
  EXPECT_EQ(static_cast<fixture::Probe&>(*annaHair.components()[2]).other, &judge.gameObject());
  // Bella's hair still has its single component, so the additions went to Anna's instance and not
  // to the prefab.
  EXPECT_EQ(bellaHair.components().size(), 1u);
  eng::GameObject* bow = named("Bow");
  eng::GameObject* tag = named("Tag");
  ASSERT_TRUE(bow && tag);
  EXPECT_EQ(bow->transform().parent(), &annaHair.transform());
  EXPECT_EQ(tag->transform().parent(), anna->transform().child(1));
  EXPECT_EQ(bow->getComponent<fixture::Probe>()->other, &judge.gameObject());
  // The judge can name objects that were added inside an instance, because their ids belong to the
  // scene that wrote them.
  EXPECT_EQ(judge.items, (std::vector<eng::GameObject*>{bow, tag}));
  EXPECT_EQ(bellaHair.transform().childCount(), 0);
}

// The scenes are loaded by index, first a good one and then three that fail in different ways: bad
// content, a file that can't be read and an index with no file. After each failure the salon has
// to be the active scene still, with as many objects as before.
TEST_F(SceneFile, RuntimeLoadsByBuildIndexAndStaysWhenAFileIsRefused) {
  auto files = eng::readBuildList(kScenes + "/build.json");
  ASSERT_EQ(files.size(), 4u);
  // Entries come back with the list's own folder in front, so they can be opened whatever the
  // working directory is.
  EXPECT_EQ(files[0], kScenes + "/salon.json");
  EXPECT_EQ(files[3], "");  // a free index
  // Both the list and the loader have to be set before loadSceneNow: the list turns an index into
  // a path, and the loader turns that path into objects.
  runtime.setBuildList(files);
  runtime.setSceneLoader(eng::loadSceneFile);
  ASSERT_TRUE(runtime.loadSceneNow(0));
  EXPECT_EQ(runtime.activeScene().name, "salon");
  const size_t count = runtime.objects().size();

  eng::LogCapture log;
  EXPECT_FALSE(runtime.loadSceneNow(1));
  EXPECT_TRUE(log.contains("broken.json: object \"x\": field \"AllowToDrag\": expected bool"));
  EXPECT_FALSE(runtime.loadSceneNow(2));
  EXPECT_TRUE(log.contains("missing.json: cannot read scene file"));
  EXPECT_FALSE(runtime.loadSceneNow(3));
  EXPECT_TRUE(log.contains("no scene at build index 3"));
  EXPECT_EQ(runtime.activeScene().name, "salon");
  EXPECT_EQ(runtime.objects().size(), count);
}

// Two different failures give an empty list: a file that can't be read, and one that holds valid
// JSON of another shape, since a scene is an object and not a list.
TEST_F(SceneFile, BuildListErrorsAreLogged) {
  eng::LogCapture log;
  EXPECT_TRUE(eng::readBuildList(kScenes + "/nothing.json").empty());
  EXPECT_TRUE(eng::readBuildList(kScenes + "/salon.json").empty());
  EXPECT_TRUE(log.contains("nothing.json: cannot read build list"));
  EXPECT_TRUE(log.contains("salon.json: expected a list of scene files"));
}

// A scene text and the one message it must cause, without the path in front, which the test adds.
struct Broken {
  std::string text;
  std::string message;
};

class BrokenScene : public SceneFile, public ::testing::WithParamInterface<Broken> {};

// A good scene is loaded first, so that the test can see whether refused text removes objects or
// leaves half-built ones behind. The count before and after must be equal.
TEST_P(BrokenScene, IsRefusedWithOneMessageAndLeavesNothing) {
  ASSERT_TRUE(load(R"({"objects": [{"id": "keep", "components": [{"type": "Probe"}]}]})"));
  const size_t before = runtime.objects().size();
  eng::LogCapture log;
  EXPECT_FALSE(load(GetParam().text));
  // Exactly one line, so an early error must not set off further ones. The check for an empty log
  // keeps the failure text from reading a line that isn't there.
  ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0].text);
  EXPECT_EQ(log.lines()[0].text, kOrigin + ": " + GetParam().message);
  EXPECT_EQ(runtime.objects().size(), before);
}

// A Needy whose every requirement is met, but for `change` (written after the rest, so it wins).
std::string needy(const std::string& change) {
  // The change is a key with its value, such as "\"panel\": null", and repeats a key already
  // written. The parser keeps the last of two equal keys, so it replaces the good value. It can't
  // be empty, because the text before it ends in a comma.
  return R"({"objects": [{"id": "e"}, {"id": "p", "components": [{"type": "Probe"}]},
    {"id": "q", "components": [{"type": "Probe"}, {"type": "Empty"}]},
    {"id": "panel", "children": [{"id": "c0"}, {"id": "c1"}]},
    {"id": "w", "components": [{"type": "Needy", "panel": "@panel", "probe": "@q",
      "figures": ["@e", "@p"], "slots": [{"marks": ["@e"]}], "clip": "audio:click", )" +
         change + "}]}]}";
}

TEST_F(SceneFile, AFileThatMeetsItsFieldsRequirementsLoads) {
  // Replaces one valid list with another. This shows that the base text loads, so that the
  // refusals built from it in the table come from their change alone.
  ASSERT_TRUE(load(needy("\"figures\": [\"@e\", \"@q\"]")));
  auto& needy = *named("w")->getComponent<fixture::Needy>();
  EXPECT_EQ(needy.panel, named("panel"));
  EXPECT_EQ(needy.figures.size(), 2u);
}

// 300 lists inside one another, well past the limit of 256 levels, with the brackets balanced so
// that depth is the only thing to refuse.
const std::string kDeep = "{\"objects\": [" + std::string(300, '[') + std::string(300, ']') + "]}";

// Each entry should break one rule, since only one message is compared. The paths in the messages
// count from 0 and go through records and lists: in "slots[1].marks[0]" the first slot's empty
// marks pass, because required() looks at entries and not at length, and the null in the second is
// caught. Some values sit just past a limit: 256 for a colour of 0 to 255, and layer 32 where 31
// is the last. "@g/outside" looks for the id within instance g, so the scene's own "outside" must
// not be found.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScene,
    ::testing::Values(
        Broken{"{\"objects\": [",
               "not valid JSON: parse error at line 1, column 14: syntax error "
               "while parsing value - unexpected end of input; expected '[', "
               "'{', or a literal"},
        Broken{"[1, 2]", "expected {\"objects\": [...]}"},
        Broken{R"({"objects": [], "extra": 1})", "unknown key \"extra\""},
        Broken{R"({"generatedBy": 1, "objects": []})", "field \"generatedBy\": expected string"},
        Broken{R"({"objects": [{"id": "w", "generatedBy": "scripts/x.py"}]})",
               "object \"w\": unknown key \"generatedBy\""},
        Broken{R"({"objects": [3]})", "expected an object {...}, got number"},
        Broken{R"({"objects": [{"id": "w", "colour": 1}]})",
               "object \"w\": unknown key \"colour\""},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Nope"}]}]})",
               "object \"w\": unknown component type \"Nope\""},
        Broken{R"({"objects": [{"id": "w", "components": [{"count": 1}]}]})",
               "object \"w\": a component needs {\"type\": \"Name\", ...}"},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Probe", "Count": 1}]}]})",
               "object \"w\": field \"Count\": unknown field of Probe"},
        Broken{
            R"({"objects": [{"id": "lipstick_brush", "components": [{"type": "Probe", "AllowToDrag": "yes"}]}]})",
            "object \"lipstick_brush\": field \"AllowToDrag\": expected bool, got string"},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Probe", "count": 1.5}]}]})",
               "object \"w\": field \"count\": expected int, got a fraction"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "count": 4294967296}]}]})",
            "object \"w\": field \"count\": expected int, got a number out of range"},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Probe", "offset": [1, 2]}]}]})",
               "object \"w\": field \"offset\": expected [x, y, z], got array"},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Probe", "tint": "#12345"}]}]})",
               "object \"w\": field \"tint\": expected colour \"#rrggbb\" or \"#rrggbbaa\", got "
               "\"#12345\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "paint": [0, 0, 256]}]}]})",
            "object \"w\": field \"paint\": expected colour [r, g, b, a] of 0..255"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "mode": "Sparkly"}]}]})",
            "object \"w\": field \"mode\": expected one of Default, CustomBrush, FloodFill, got "
            "\"Sparkly\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "mode": 2}]}]})",
            "object \"w\": field \"mode\": expected one of Default, CustomBrush, FloodFill, got 2"},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Probe", "other": "@nope"}]}]})",
               "object \"w\": field \"other\": unknown reference \"@nope\""},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Probe", "other": "nope"}]}]})",
               "object \"w\": field \"other\": expected reference \"@id\", got \"nope\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "other": "@w:Probe"}]}]})",
            "object \"w\": field \"other\": \"@w:Probe\": expected an object reference \"@id\", "
            "got a component reference"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "peer": "@v"}]}, {"id": "v"}]})",
            "object \"w\": field \"peer\": \"@v\": object \"v\" has no Probe"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "peer": "@w:Empty"}, {"type": "Empty"}]}]})",
            "object \"w\": field \"peer\": \"@w:Empty\": Empty does not fit this field"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "peer": "@w:Ghost"}]}]})",
            "object \"w\": field \"peer\": \"@w:Ghost\": unknown component type \"Ghost\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "items": ["@w", 3]}]}]})",
            "object \"w\": field \"items[1]\": expected reference \"@id\", got number"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "details": [{"CollectionOFITems": ["@x"]}]}]}]})",
            "object \"w\": field \"details[0].CollectionOFITems[0]\": unknown reference \"@x\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "details": [{"size": 1}]}]}]})",
            "object \"w\": field \"details[0].size\": unknown field of DressDetail"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "clip": "sprite:click"}]}]})",
            "object \"w\": field \"clip\": expected asset \"audio:name\", got \"sprite:click\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "clip": "audio:boom"}]}]})",
            "object \"w\": field \"clip\": unknown asset \"audio:boom\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Sounds", "TaskSound": ["audio:click"]}]}]})",
            "object \"w\": field \"TaskSound\": needs at least 5 entries, has 1"},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Sounds"}]}]})",
               "object \"w\": field \"TaskSound\": needs at least 5 entries, has 0"},
        // What a field's entry requires, checked once the references are resolved.
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Needy"}]}]})",
               "object \"w\": field \"figures\": needs at least 2 entries, has 0"},
        Broken{needy("\"panel\": null"), "object \"w\": field \"panel\": must be set"},
        Broken{needy("\"panel\": \"@e\""),
               "object \"w\": field \"panel\": object \"e\" has no child 1 (it has 0)"},
        Broken{needy("\"probe\": \"@p\""),
               "object \"w\": field \"probe\": object \"p\" has no Empty"},
        Broken{needy("\"figures\": [\"@e\", null]"),
               "object \"w\": field \"figures[1]\": must be set"},
        Broken{needy("\"slots\": [{\"marks\": []}, {\"marks\": [null]}]"),
               "object \"w\": field \"slots[1].marks[0]\": must be set"},
        Broken{needy("\"clip\": null"), "object \"w\": field \"clip\": must be set"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "onClick": [{"target": "@w", "call": "Fly"}]}]}]})",
            "object \"w\": field \"onClick[0]\": \"@w\": no component of \"w\" has operation "
            "\"Fly\""},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "onClick": [{"target": "@w:Empty", "call": "loadedscene"}]}, {"type": "Empty"}]}]})",
            "object \"w\": field \"onClick[0]\": \"@w:Empty\": no operation \"loadedscene\" on "
            "Empty"},
        Broken{
            R"({"objects": [{"id": "w", "components": [{"type": "Probe", "onClick": [{"call": "loadedscene"}]}]}]})",
            "object \"w\": field \"onClick[0]\": action needs a \"target\""},
        Broken{kDeep, "nested deeper than 256 levels"},
        Broken{R"({"objects": [{"id": "w", "components": [{"type": "Probe", "speed": 1e300}]}]})",
               "object \"w\": field \"speed\": expected number, got a number out of range"},
        Broken{R"({"objects": [{"id": "outside"}, {"id": "g", "prefab": "prefabs/bag.json"},
                   {"id": "w", "components": [{"type": "Probe", "other": "@g/outside"}]}]})",
               "object \"w\": field \"other\": unknown reference \"@g/outside\""},
        Broken{R"({"objects": [{"id": "w", "layer": 32}]})",
               "object \"w\": field \"layer\": expected a layer 0..31"},
        Broken{R"({"objects": [{"id": "w", "active": "no"}]})",
               "object \"w\": field \"active\": expected bool, got string"},
        Broken{R"({"objects": [{"id": "w", "position": [1]}]})",
               "object \"w\": field \"position\": expected [x, y, z], got array"},
        Broken{R"({"objects": [{"id": "w"}, {"id": "w"}]})", "object \"w\": duplicate id \"w\""},
        Broken{R"({"objects": [{"id": 7}]})",
               "object \"(unnamed)\": field \"id\": expected string"},
        Broken{R"({"objects": [{"id": "w", "children": {}}]})",
               "object \"w\": field \"children\": expected list"},
        Broken{R"({"objects": [{"id": "w", "prefab": "prefabs/none.json"}]})",
               "object \"w\": cannot read prefab \"prefabs/none.json\""},
        Broken{
            R"({"objects": [{"id": "w", "prefab": "prefabs/bag.json", "overrides": {"strap": {"name": "x"}}}]})",
            "object \"w\": override \"strap\": no such object in \"prefabs/bag.json\""},
        Broken{
            R"({"objects": [{"id": "w", "prefab": "prefabs/bag.json", "overrides": {"bag": {"components": {"Empty": {}}}}}]})",
            "object \"w\": override \"bag\": no component Empty to change"},
        Broken{
            R"({"objects": [{"id": "w", "prefab": "prefabs/bag.json", "overrides": {"bag": {"size": 2}}}]})",
            "object \"w\": override \"bag\": unknown key \"size\""},
        Broken{
            R"({"objects": [{"id": "w", "prefab": "prefabs/bag.json", "overrides": {"bag": {"children": {}}}}]})",
            "object \"w\": override \"bag\": field \"children\": expected list"}));

// Each prefab of the chain uses the next one twice: 2^15 objects from a few lines.
TEST_F(SceneFile, PrefabsThatMultiplyPastTheObjectLimitAreRefused) {
  // The chain is p0 to p13, each with two children made from the next prefab, and p14 is an empty
  // object that ends it. Level n has 2^n objects, so the whole tree would be 1 + 2 + 4 up to
  // 16384, which is 32767 and more than three times the limit of 10000.
  const std::string dir = ::testing::TempDir() + "/doubling";
  std::filesystem::create_directories(dir + "/prefabs");
  for (int i = 0; i < 14; ++i) {
    const std::string next = "prefabs/p" + std::to_string(i + 1) + ".json";
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // on disk before the scene is loaded.
    std::ofstream(dir + "/prefabs/p" + std::to_string(i) + ".json")
        << R"({"children": [{"prefab": ")" << next << R"("}, {"prefab": ")" << next << "\"}]}";
  }
  std::ofstream(dir + "/prefabs/p14.json") << "{}";

  eng::LogCapture log;
  // big.json is never written. Its path only tells the loader which folder to look for the prefabs
  // in.
  EXPECT_FALSE(eng::loadSceneText(runtime, R"({"objects": [{"prefab": "prefabs/p0.json"}]})",
                                  dir + "/big.json"));
  ASSERT_EQ(log.lines().size(), 1u);
  // Only the start of the message is compared: the limit and the first links of the chain, which
  // lead a reader to the prefab that multiplies.
  EXPECT_EQ(
      log.lines()[0].text.rfind(dir +
                                    "/big.json: more than 10000 objects, while building "
                                    "prefabs " +
                                    dir + "/prefabs/p0.json -> " + dir + "/prefabs/p1.json -> ",
                                0),
      0u)
      << log.lines()[0].text;
  // The limit is hit in the middle of building, so this shows that the objects made up to then
  // don't stay behind.
  EXPECT_TRUE(runtime.objects().empty());
}

// The scene uses loop_a, which uses loop_b, which uses loop_a again. The message opens with
// loop_b, the file whose reference closes the circle, and then lists the whole chain. Without the
// check the loader would go round until some other limit stopped it.
TEST_F(SceneFile, PrefabCyclesAreRefused) {
  eng::LogCapture log;
  EXPECT_FALSE(load(R"({"objects": [{"id": "w", "prefab": "prefabs/loop_a.json"}]})"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            kScenes + "/prefabs/loop_b.json: object \"(unnamed)\": prefab cycle: " + kScenes +
                "/prefabs/loop_a.json -> " + kScenes + "/prefabs/loop_b.json -> " + kScenes +
                "/prefabs/loop_a.json");
  EXPECT_TRUE(runtime.objects().empty());
}

}  // namespace

// Moves from scene a to scene b, which share one clip, and counts how often the loader runs for
// each name. The counts tell a clip that stayed in the cache from one that was dropped and made
// again, which the clip's contents alone could not.
TEST_F(SceneFile, AfterASceneLoadTheCacheLetsGoOfWhatOnlyTheOldSceneUsed) {
  std::map<std::string, int> loads;
  eng::Assets& assets = eng::Assets::instance();
  // Makes a clip from the name alone and takes no notice of the catalogue entry, so the empty
  // entries below are enough.
  assets.registerLoader<fixture::Clip>(
      [&](const std::string& name, const nlohmann::json&, std::string&) {
        ++loads[name];
        return std::make_shared<fixture::Clip>(fixture::Clip{name});
      });
  ASSERT_TRUE(assets.loadCatalogueText(R"({"audio": {"old": {}, "new": {}, "both": {}}})"));
  const std::map<std::string, std::string> scenes = {
      {"a", R"({"objects": [{"id": "p", "components": [{"type": "Probe", "clip": "audio:old"}]},
                            {"id": "q", "components": [{"type": "Probe", "clip": "audio:both"}]}]})"},
      {"b", R"({"objects": [{"id": "p", "components": [{"type": "Probe", "clip": "audio:new"}]},
                            {"id": "q", "components": [{"type": "Probe", "clip": "audio:both"}]}]})"}};
  runtime.setBuildList({"a", "b"});
  // The build list holds keys of the map above in place of file names, so no scene is read from
  // disk. A key that isn't in the map would throw from at().
  runtime.setSceneLoader([&](eng::Runtime& rt, const std::string& file) {
    return eng::loadSceneText(rt, scenes.at(file), file + ".json");
  });
  // The release has to come after the new scene has taken hold of its clips. If it came between
  // the two scenes, "both" would have no user for a moment, would be dropped, and would then load
  // a second time.
  runtime.addSceneLoadListener([&] { assets.releaseUnused(); });
  ASSERT_TRUE(runtime.loadSceneNow(0));
  runtime.frame(1.0f / 60.0f);
  // Weak pointers, because a shared one held by the test would itself keep the clip in use and
  // hide whether the cache let go of it.
  const std::weak_ptr<fixture::Clip> old = probe("p").clip, both = probe("q").clip;

  runtime.loadScene(1);
  // loadScene only asks for the change, and this frame carries it out, so the checks must come
  // after it.
  runtime.frame(1.0f / 60.0f);
  EXPECT_TRUE(old.expired());                              // only the old scene held it
  EXPECT_EQ(probe("q").clip, both.lock());                 // shared by the new scene: the same one
  EXPECT_NE(assets.get<fixture::Clip>("click"), nullptr);  // put in by hand: no file to reload
  // The whole map is compared, so a name loaded twice or one that nobody asked for would fail as
  // well. "both" stands at 1 although two scenes used it.
  EXPECT_EQ(loads, (std::map<std::string, int>{{"both", 1}, {"new", 1}, {"old", 1}}));
  EXPECT_EQ(assets.get<fixture::Clip>("old")->name, "old");  // asked for again: loads again
  // The second load shows that releasing a clip drops the object but keeps its catalogue entry, so
  // the name still works later.
  EXPECT_EQ(loads["old"], 2);
}
