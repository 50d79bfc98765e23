#pragma once

namespace salon {

/// Makes the camera's and the album's components usable in scene files. Part of the app's one
/// list of types.
void registerPhotoTypes();

}  // namespace salon
