#pragma once

namespace salon {

/// Makes the figure components usable in scene files. Part of the app's one list of types.
void registerFigureTypes();

}  // namespace salon
