#pragma once
// What the web page around the game is told: the active scene's name, how long each frame's
// step took, and that the game is over with its exit status. The page shows and measures with
// them, and the browser test reads them. Natively there is no page and these do nothing.

#include <string>

namespace app::page {

void sceneShown(const std::string& name);
void stepTook(double milliseconds);
void finished(int status);

}  // namespace app::page
