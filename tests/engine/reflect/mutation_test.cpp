// Thousands of damaged copies of a good scene file: none may crash the loader, and every refused
// one must leave the runtime exactly as it was.

#include <gtest/gtest.h>

#include <random>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/scene_file.h"
#include "tests/engine/reflect/fixtures.h"

namespace {

// Combines a prefab with overrides, object and component references, an asset, a record list and
// actions, so that damage can reach many paths of the loader. TaskSound has exactly the 5 entries
// it needs.
const char* const kFixture = R"({"objects": [
  {"id": "anna", "prefab": "prefabs/character.json", "name": "Anna", "position": [-3, 0],
   "overrides": {"hair": {"active": false, "components": {"Probe": {"count": 5}}}}},
  {"id": "menu", "layer": 2, "rotation": 15, "scale": [1, 2],
   "components": [{"type": "Probe", "AllowToDrag": true, "mask": 7, "speed": 0.5, "label": "m",
     "size": [1, 2], "offset": [1, 2, 3], "tint": "#ff8800", "paint": [1, 2, 3, 4],
     "mode": "CustomBrush", "other": "@panel", "peer": "@menu:Probe", "clip": "audio:click",
     "numbers": [1, 2], "flags": [true], "items": ["@anna/hair", "@panel"],
     "details": [{"label": "d", "CollectionOFITems": ["@menu"]}],
     "onClick": [{"target": "@menu:Probe", "call": "SelectAscene", "arg": 2},
                 {"target": "@panel", "call": "SetActive", "arg": true}]},
     {"type": "Sounds", "TaskSound": ["audio:click", "audio:click", "audio:click", "audio:click",
                                     "audio:click"]}],
   "children": [{"id": "panel", "active": false, "components": [{"type": "Empty"}]}]}
]})";

using Ids = std::vector<eng::ObjectId>;

// Keeps the order of runtime.objects(), so comparing two results shows added, removed and
// reordered objects.
Ids ids(const eng::Runtime& runtime) {
  Ids out;
  for (eng::GameObject* o : runtime.objects()) out.push_back(o->id());
  return out;
}

// Makes damaged copies from a seeded generator. With the same standard library the same seed
// repeats the same sequence, so a failing text can be produced again.
class Mutator {
 public:
  explicit Mutator(unsigned seed) : rng_(seed) {}

  std::string mutate(const std::string& text) {
    std::string out = text;
    // Steps build on each other: the second damages the output of the first, so it may start from
    // text that is no longer JSON.
    const int steps = pick(1, 3);
    for (int i = 0; i < steps; ++i) out = pick(0, 1) ? bytes(out) : tree(out);
    return out;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // Needs a size of at least 1, because pick(0, -1) would be an invalid range. Callers rule out
  // empty containers first.
  size_t at(size_t size) { return static_cast<size_t>(pick(0, static_cast<int>(size) - 1)); }

  std::string bytes(std::string s) {
    if (s.empty()) return "{";
    const size_t i = at(s.size());
    // Cuts the run off at the end of the text: with 3 characters left and a pick of 8, n is 3.
    const size_t n = std::min<size_t>(static_cast<size_t>(pick(1, 8)), s.size() - i);
    static const std::string kJsonish = "{}[]\":,@-.0123456789etrunlfa/\\ ";
    switch (pick(0, 3)) {
      case 0:
        s[i] = static_cast<char>(pick(0, 255));
        break;
      case 1:
        s.erase(i, n);
        break;
      case 2:
        s.insert(i, s.substr(i, n));
        break;
      default:
        s.insert(s.begin() + static_cast<long>(i), kJsonish[at(kJsonish.size())]);
    }
    return s;
  }

  std::string tree(const std::string& text) {
    // With exceptions switched off, bad text gives a discarded value instead of a throw, and the
    // step falls back to damaging bytes.
    eng::Json doc = eng::Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return bytes(text);
    std::vector<eng::Json*> nodes;
    // The pointers lead into doc and hold only until its structure changes, so one node is chosen
    // and changed once.
    collect(doc, nodes);
    eng::Json& node = *nodes[at(nodes.size())];
    static const eng::Json kValues[] = {0,
                                        -1,
                                        1e300,
                                        4294967296u,
                                        "",
                                        "@nope",
                                        "@menu:Probe",
                                        "audio:click",
                                        true,
                                        nullptr,
                                        eng::Json::array(),
                                        eng::Json::object(),
                                        {1, 2, 3},
                                        "#fff",
                                        "prefabs/character.json"};
    if (node.is_object() && !node.empty() && pick(0, 1)) {
      auto it = node.begin();
      std::advance(it, pick(0, static_cast<int>(node.size()) - 1));
      node.erase(it.key());
    } else if (node.is_array() && !node.empty() && pick(0, 1)) {
      // Repeating an entry keeps the JSON valid but can break a rule of the scene: a second copy
      // of an object brings a duplicate id.
      node.push_back(node[at(node.size())]);
    } else {
      node = kValues[at(std::size(kValues))];
    }
    return doc.dump();
  }

  // Lists a node before its children. The root is therefore in the list, which is never empty, and
  // may itself be replaced.
  static void collect(eng::Json& j, std::vector<eng::Json*>& out) {
    out.push_back(&j);
    if (j.is_structured())
      for (auto& child : j) collect(child, out);
  }

  std::mt19937 rng_;
};

TEST(SceneMutation, DamagedFilesNeverCrashAndRefusalsLeaveNoTrace) {
  fixture::registerFixtureTypes();
  eng::Assets::instance().reset();
  eng::Assets::instance().put("click", std::make_shared<fixture::Clip>());
  eng::Runtime runtime;
  // Prefab paths resolve against the folder of this path, although the scene text itself is passed
  // in directly.
  const std::string origin = std::string(REFLECT_SCENES) + "/fuzz.json";
  ASSERT_TRUE(eng::loadSceneText(runtime, kFixture, origin));
  const Ids baseline = ids(runtime);

  eng::LogCapture quiet;
  Mutator mutator(20240611);
  int accepted = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = mutator.mutate(kFixture);
    quiet.clear();
    // A load adds to what the runtime already holds. Accepted roots that are not in the baseline
    // are destroyed, so that the next refusal can again be compared with the same ids.
    if (eng::loadSceneText(runtime, text, origin)) {
      ++accepted;
      for (eng::GameObject* root : runtime.roots())
        if (std::find(baseline.begin(), baseline.end(), root->id()) == baseline.end())
          runtime.destroyImmediate(*root);
    } else {
      ++refused;
      ASSERT_EQ(ids(runtime), baseline) << text;
      ASSERT_FALSE(quiet.lines().empty()) << text;
    }
    if (i % 100 == 0) runtime.frame(0.016f);
  }
  // Lower bounds for both outcomes out of 3000. If the mutator drifted towards one of them, the
  // checks in the other branch would hardly run and the test would still pass.
  EXPECT_GT(accepted, 100);
  EXPECT_GT(refused, 1000);
  eng::Assets::instance().reset();
}

}  // namespace
