#pragma once

namespace salon {

/// Makes the face spa's components usable in scene files. Part of the app's one list of types.
void registerSpaTypes();

}  // namespace salon
