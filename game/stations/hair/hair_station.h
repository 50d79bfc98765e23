#pragma once
// What the hair salon's components share: the finger's point in the world, the height below
// which the tools ignore it, and the tool loops of the scene's sound service.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
}

namespace salon::hair {

/// At or below this world height (the tool row) the finger moves nothing in the salon.
constexpr float kFloor = -4.35f;
/// Radians to degrees, as the salon's turning rules are written.
constexpr float kDegrees = 57.29578f;

/// Writes each distinct problem of one component to the log once, so that a fault met every
/// frame is reported without flooding the log.
class OnceLog {
 public:
  void error(const std::string& text, const eng::GameObject& who);

 private:
  std::vector<std::string> said_;
};

/// The pointer's position seen through the main camera, with z 0. False without a main camera
/// (logged once through `log`).
bool pointerWorld(glm::vec3& out, OnceLog& log, const eng::GameObject& who);

/// Hands LoopSound[index] of the scene's sound service to PlayLoop. A missing service or clip
/// is logged once and skipped.
void playLoop(int index, OnceLog& log, const eng::GameObject& who);
/// Stops the loop channel and keeps its clip; skipped (logged once) without a sound service.
void stopLoopForCurrent(OnceLog& log, const eng::GameObject& who);

/// The angle in degrees of the vector from `from` to `to`.
float angleTo(glm::vec3 from, glm::vec3 to);

}  // namespace salon::hair
