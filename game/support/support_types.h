#pragma once

namespace salon {

/// Makes the support components usable in scene files. Part of the app's one list of types.
void registerSupportTypes();

}  // namespace salon
