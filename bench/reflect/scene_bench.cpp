// Loading a 2000-object scene file, against a plain loop that creates the same objects and
// components in C++ with the same values. The ratio is the cost of parsing and reflection.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/scene_file.h"

namespace bench {

// Holds an int, a float, a string, a vector and an object reference, so every loaded component
// makes the reader convert five kinds of value.
class Strand : public eng::Component {
 public:
  int index = 0;
  float stiffness = 0.0f;
  std::string colour;
  glm::vec3 tip{0.0f};
  eng::GameObject* previous = nullptr;
};
// These names are the JSON keys that sceneText() writes for each component, so a renamed field has
// to change in both places.
ENG_REFLECT(Strand, ENG_FIELD(index), ENG_FIELD(stiffness), ENG_FIELD(colour), ENG_FIELD(tip),
            ENG_FIELD(previous))

}  // namespace bench

namespace {

constexpr int kObjects = 2000;

// Builds one long JSON text in which each object points back to the one before it. For i = 2 the
// id is "s2", the position [2, 1, 0] and previous "@s1"; object 0 has no comma before it and a
// null previous.
std::string sceneText() {
  std::string text = "{\"objects\": [";
  for (int i = 0; i < kObjects; ++i) {
    const std::string n = std::to_string(i);
    text += std::string(i ? "," : "") + "{\"id\": \"s" + n + "\", \"name\": \"strand\", " +
            "\"position\": [" + n + ", 1, 0], \"components\": [{\"type\": \"Strand\", " +
            "\"index\": " + n + ", \"stiffness\": 0.5, \"colour\": \"red\", \"tip\": [0, 2, 0], " +
            "\"previous\": " + (i ? "\"@s" + std::to_string(i - 1) + "\"" : "null") + "}]}";
  }
  return text + "]}";
}

void BM_LoadSceneText(benchmark::State& state) {
  eng::registerType<bench::Strand>();
  // Built before the loop, so that putting the text together is not timed.
  const std::string text = sceneText();
  for (auto _ : state) {
    // A fresh runtime for every pass, made inside the loop here and in the plain version, so both
    // timings carry the same set-up and teardown.
    eng::Runtime rt;
    if (!eng::loadSceneText(rt, text, "bench.json")) state.SkipWithError("scene refused");
    benchmark::DoNotOptimize(rt.objects().size());
  }
}
BENCHMARK(BM_LoadSceneText)->Unit(benchmark::kMillisecond);

void BM_PlainCreateReference(benchmark::State& state) {
  for (auto _ : state) {
    eng::Runtime rt;
    {
      // The inner braces end this scope before the object count is read, so the work of its
      // destructor falls inside the timing.
      eng::Runtime::BuildScope scope(rt);
      eng::GameObject* previous = nullptr;
      for (int i = 0; i < kObjects; ++i) {
        eng::GameObject& o = rt.createObject("strand");
        o.transform().localPosition = glm::vec3(static_cast<float>(i), 1, 0);
        auto& s = o.addComponent<bench::Strand>();
        s.index = i;
        s.stiffness = 0.5f;
        s.colour = "red";
        s.tip = glm::vec3(0, 2, 0);
        // Null for the first object, the same value the scene text gives it.
        s.previous = previous;
        previous = &o;
      }
    }
    benchmark::DoNotOptimize(rt.objects().size());
  }
}
BENCHMARK(BM_PlainCreateReference)->Unit(benchmark::kMillisecond);

}  // namespace
