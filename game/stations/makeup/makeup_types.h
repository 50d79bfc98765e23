#pragma once

namespace salon {

/// Makes the makeup table's types usable in scene files. Part of the app's one list of types.
void registerMakeupTypes();

}  // namespace salon
