#pragma once

namespace salon {

/// Makes the draggable tools usable in scene files. Part of the app's one list of types.
void registerToolTypes();

}  // namespace salon
