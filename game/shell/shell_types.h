#pragma once

namespace salon {

/// Makes the shell components usable in scene files. Part of the app's one list of types.
void registerShellTypes();

}  // namespace salon
