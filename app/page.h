#pragma once
// What the web page around the game is told: the active scene's name, how long each frame's
// step took, and that the game is over with its exit status; and what it is asked: whether a
// scene's files are in place. The page shows and measures with them, and the browser test reads
// them. Natively there is no page: these do nothing, and every scene is ready.

#include <string>

namespace app::page {

void sceneShown(const std::string& name);
void stepTook(double milliseconds);
void finished(int status);
/// Whether build index `index` may load now; in the page, false fetches its files first.
bool sceneReady(int index);

}  // namespace app::page
