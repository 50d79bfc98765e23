#pragma once

namespace salon {

/// Makes the paint-mask canvas usable in scene files. Part of the app's one list of types.
void registerCanvasTypes();

}  // namespace salon
