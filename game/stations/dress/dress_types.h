#pragma once

namespace salon {

/// Makes the dress-up room's and the showcase's components usable in scene files. Part of the
/// app's one list of types.
void registerDressTypes();

}  // namespace salon
