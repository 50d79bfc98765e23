/*
 * Under Emscripten each call goes on to a C function of the page; natively the calls do nothing
 * and a scene is always ready, so callers need no platform checks.
 */
#include "app/page.h"

#ifdef __EMSCRIPTEN__
extern "C" {  // app/web/page.js
void salon_page_scene(const char* name);
void salon_page_step(double milliseconds);
void salon_page_finished(int status);
int salon_page_scene_ready(int index);
}
#endif

namespace app::page {

#ifdef __EMSCRIPTEN__
void sceneShown(const std::string& name) {
  // The pointer is good only while `name` lives unchanged.
  salon_page_scene(name.c_str());
}
void stepTook(double milliseconds) {
  salon_page_step(milliseconds);
}
void finished(int status) {
  salon_page_finished(status);
}
bool sceneReady(int index) {
  return salon_page_scene_ready(index) != 0;
}
#else
void sceneShown(const std::string&) {}
void stepTook(double) {}
void finished(int) {}
bool sceneReady(int) {
  return true;
}
#endif

}  // namespace app::page
