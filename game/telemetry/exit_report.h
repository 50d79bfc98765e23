#pragma once

namespace salon {

// The event that tells in which scene the player left the game.

/// Arms the exit report on the current runtime's quit listeners. The runner calls it once per
/// launch, after the first scene has loaded.
void RunOnStart();
/// Sends "GameExitted" with one parameter named after the active scene and the value 1.
void Quit();

}  // namespace salon
