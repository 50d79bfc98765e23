#pragma once
// What the hair salon's components share: the finger's point in the world, the height below
// which the tools ignore it, and the tool loops of the scene's sound service.

#include <glm/glm.hpp>

namespace eng {
class Transform;
}

namespace salon::hair {

/// At or below this world height (the tool row) the finger moves nothing in the salon.
constexpr float kFloor = -4.35f;
/// Radians to degrees, as the salon's turning rules are written.
constexpr float kDegrees = 57.29578f;

/// The pointer's position seen through the main camera, with z 0. False without a main camera
/// (one line per scene).
bool pointerWorld(glm::vec3& out);

/// Hands LoopSound[index] of the scene's sound service to PlayLoop.
void playLoop(int index);
/// Stops the loop channel and keeps its clip.
void stopLoopForCurrent();

/// The angle in degrees of the vector from `from` to `to`.
float angleTo(glm::vec3 from, glm::vec3 to);

/// Turns a strand to `degrees` about z (the salon's strands turn in the plane of the screen).
void setTurn(eng::Transform& t, float degrees);

}  // namespace salon::hair
