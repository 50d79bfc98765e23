#pragma once
// Scene files: JSON object trees with components, references and prefabs (see scenes/README.md).
// A refused file logs one line naming file, object and field, and leaves nothing behind.

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace eng {

/// Builds the objects of a scene file into the runtime. Suitable as a Runtime::SceneLoader.
bool loadSceneFile(Runtime& runtime, const std::string& path);
/// The same from text; `origin` names the file in messages, and its folder is the scenes
/// folder that prefab paths are relative to.
bool loadSceneText(Runtime& runtime, const std::string& text, const std::string& origin);
/// Reads the build list (a JSON list of scene files relative to its own folder) into paths,
/// index = position. Logs and returns none when the file is unreadable or malformed.
std::vector<std::string> readBuildList(const std::string& path);

}  // namespace eng
