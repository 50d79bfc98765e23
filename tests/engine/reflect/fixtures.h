/*
 * Declares the components, records and enum that the reflection and scene tests load, copy and
 * check. Each type lists its fields and operations through the ENG_ macros next to it, and
 * registerFixtureTypes must run before a scene can name the components. Probe covers the field
 * kinds and counts the calls made on it, while Sounds and Needy carry requirements that a scene
 * has to meet.
 */
#pragma once
// Small components and types that exercise every field kind.

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/action.h"
#include "engine/reflect/reflect.h"

namespace fixture {

struct Clip {
  std::string name;
};

}  // namespace fixture

// Gives clips their prefix in scene files, as in "audio:click".
template <>
struct eng::AssetKind<fixture::Clip> {
  static constexpr const char* name = "audio";
};

namespace fixture {

// The jump to 7 leaves numbers that stand for no mode, so 1 is accepted from a file and 2 is
// refused.
enum class DrawMode { Default, CustomBrush, FloodFill = 7 };
ENG_ENUM(DrawMode, Default, CustomBrush, FloodFill)

struct DressDetail {
  std::string label;
  std::vector<eng::GameObject*> CollectionOFITems;
};
ENG_RECORD(DressDetail, ENG_FIELD(label), ENG_FIELD(CollectionOFITems))

class Probe : public eng::Component {
 public:
  bool AllowToDrag = false;
  int count = 0;
  int mask = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  eng::Color tint{1.0f};
  eng::Color32 paint;
  DrawMode mode = DrawMode::Default;
  eng::GameObject* other = nullptr;
  Probe* peer = nullptr;
  std::shared_ptr<Clip> clip;
  std::vector<int> numbers;
  std::vector<bool> flags;
  std::vector<eng::GameObject*> items;
  std::vector<DressDetail> details;
  std::vector<eng::Action> onClick;

  // Left out of ENG_REFLECT, so a scene can't set these. The -1 shows that SelectAscene has not
  // run.
  int created = 0;
  int loaded = 0;
  int lastArg = -1;
  void onCreate() override { ++created; }
  void loadedscene() { ++loaded; }
  void SelectAscene(int temp) { lastArg = temp; }
};

ENG_REFLECT(Probe, ENG_FIELD(AllowToDrag), ENG_FIELD(count), ENG_FIELD(mask), ENG_FIELD(speed),
            ENG_FIELD(label), ENG_FIELD(size), ENG_FIELD(offset), ENG_FIELD(tint), ENG_FIELD(paint),
            ENG_FIELD(mode), ENG_FIELD(other), ENG_FIELD(peer), ENG_FIELD(clip), ENG_FIELD(numbers),
            ENG_FIELD(flags), ENG_FIELD(items), ENG_FIELD(details), ENG_FIELD(onClick),
            ENG_OP(loadedscene), ENG_OP(SelectAscene))

/// Indexes up to 4 of its list.
class Sounds : public eng::Component {
 public:
  std::vector<std::shared_ptr<Clip>> TaskSound;
};
// Index 4 is the highest one used, hence five entries.
ENG_REFLECT(Sounds, ENG_FIELD_MIN(TaskSound, 5))

class Empty : public eng::Component {};
ENG_REFLECT(Empty)

struct Slot {
  std::vector<eng::GameObject*> marks;
};
ENG_RECORD(Slot, ENG_FIELD(marks, eng::required()))

/// Declares what its scene must give it, one kind of requirement per field.
class Needy : public eng::Component {
 public:
  eng::GameObject* panel = nullptr;
  Probe* probe = nullptr;
  std::vector<eng::GameObject*> figures;
  std::vector<Slot> slots;
  std::shared_ptr<Clip> clip;
};
// Child indexes start at 0, so hasChild(1) asks for two children. On a list, required() applies to
// each entry.
ENG_REFLECT(Needy, ENG_FIELD(panel, eng::hasChild(1)), ENG_FIELD(probe, eng::needs<Empty>()),
            ENG_FIELD_MIN(figures, 2, eng::required()), ENG_FIELD(slots),
            ENG_FIELD(clip, eng::required()))

void registerFixtureTypes();

}  // namespace fixture
