// Input scripts as the runner reads them: the input layer's parser, the runner's checks, every
// check run once against a small scene, and the first frames of input pushed into SDL's queue.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script_checks.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"

namespace {

// The scene the checks look into: a plain object, one with a sprite renderer and one switched off,
// so lookups by name can meet each case.
struct World {
  eng::Runtime rt;
  World() {
    rt.createObject("Main Camera");
    eng::GameObject& play = rt.createObject("Play");
    play.addComponent<eng::SpriteRenderer>();
    rt.createObject("ExitBox").SetActive(false);
  }
};

// Built on the first call and kept for the whole process, so anything a check changes in it
// carries over to the next input.
World& world() {
  static World w;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  eng::setLogSink([](eng::LogLevel, std::string_view) {});
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  eng::registerRenderTypes();
  world();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  // The same text is read twice, because the input layer parses raw text while the checks take a
  // JSON document.
  std::optional<eng::InputScript> input = eng::InputScript::parse(text, error);
  const std::optional<nlohmann::json> doc = eng::parseJson(text, error);
  app::ScriptChecks checks;
  // The order matters: `*doc` is reached only once `doc` is known to hold a value.
  if (!input || !doc || !checks.parse(*doc, error)) return 0;
  eng::LogCapture log;
  checks.run(
      checks.lastFrame(), world().rt, log,
      [](const std::string& name) -> std::optional<double> {
        if (name == "sceneNumber") return 2.0;
        return std::nullopt;
      },
      [](const std::string&) {});
  // The cap bounds the work when a script names a very late frame.
  for (long frame = 0; frame < 64 && !input->finished(); ++frame) {
    input->feed(frame);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  return 0;
}
