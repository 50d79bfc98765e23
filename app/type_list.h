#pragma once

namespace app {

/// The one list of component types that scene files may use.
void registerAllTypes();

}  // namespace app
