#pragma once

#include <string>

namespace app {

/// The one list of component types that scene files may use.
void registerAllTypes();

/// Points the asset cache, emptied first, at a built asset folder and reads its catalogue.
/// False (and logged by the cache) when the catalogue cannot be read.
bool useAssetFolder(const std::string& folder);

}  // namespace app
