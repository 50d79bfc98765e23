#pragma once

namespace salon {

/// Makes the hair salon's components usable in scene files. Part of the app's one list of types.
void registerHairTypes();

}  // namespace salon
