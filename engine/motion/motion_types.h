#pragma once

namespace eng {

/// Makes the motion components usable in scene files. Part of the app's one list of types.
void registerMotionTypes();

}  // namespace eng
