/*
 * Shows the saved photos as pages of thumbnails, and one of them large, with copy and delete
 * behind the grown-up panel. open fills names_ from the photo folder, layout maps the current page
 * onto the slots, and update decodes the missing thumbnails one per frame. names_, page_ and the
 * slots have to agree, so after names_ shrinks page_ is clamped and layout runs again. The large
 * view's actions work on shown_, which is empty while no photo is open.
 */
#include "game/photo/photo_album.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/png_file.h"
#include "engine/ui/canvas.h"
#include "game/photo/album_link.h"
#include "game/photo/photo_book.h"
#include "game/photo/photo_pixels.h"

namespace salon {

int PhotoAlbum::pages() const {
  const int n = perPage();
  // Rounds up: 13 photos at 6 a page give (13 + 5) / 6 = 3. An empty album still has one page, so
  // pages() - 1 is never negative.
  return n > 0 ? std::max(1, (static_cast<int>(names_.size()) + n - 1) / n) : 1;
}

void PhotoAlbum::start() {
  big->SetActive(false);
  grownUp->SetActive(false);
  if (saved) saved->SetActive(false);
  open();
  layout();
}

void PhotoAlbum::open() {
  PhotoBook& book = PhotoBook::instance();
  writing_ = book.writing();
  const eng::PictureFolder folder = book.folder();
  names_.clear();
  for (std::string& name : folder.list()) {
    eng::PngInfo info;
    std::string why;
    // Only the file's info is read here. The pixels are decoded later, slot by slot, so a file
    // that passes can still be dropped by makeThumbnail or ShowPhoto.
    if (eng::readPngInfo(folder.path(name), PhotoBook::limits(), info, why))
      names_.push_back(std::move(name));
    else
      eng::logWarning("album: " + name + ": " + why + "; left out");
  }
  page_ = std::min(page_, pages() - 1);
}

void PhotoAlbum::layout() {
  // Forgetting the thumbnails is what makes makeThumbnail fill the slots again; until then each
  // used slot shows the waiting sprite.
  thumbs_.assign(slots.size(), nullptr);
  const auto first = static_cast<std::size_t>(page_) * slots.size();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const bool used = first + i < names_.size();
    slots[i]->gameObject().SetActive(used);
    if (used) slots[i]->sprite = waiting;
  }
  if (empty) empty->SetActive(names_.empty());
  if (previous) previous->SetActive(page_ > 0);
  if (next) next->SetActive(page_ < pages() - 1);
}

// Takes the photo off the list only; its file stays in the folder. The photos after it move up one
// place, hence the new layout.
void PhotoAlbum::leaveOut(const std::string& name, const std::string& why) {
  eng::logWarning("album: " + name + ": " + why + "; left out");
  std::erase(names_, name);
  page_ = std::min(page_, pages() - 1);
  layout();
}

// Does at most one decode per call, so a full page does not hold up a single frame. Returns false
// once the page has nothing left to fill.
bool PhotoAlbum::makeThumbnail() {
  const auto first = static_cast<std::size_t>(page_) * slots.size();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (thumbs_[i] || first + i >= names_.size()) continue;
    // A copy, because leaveOut erases this entry from names_ while still using the name.
    const std::string name = names_[first + i];
    eng::RgbaImage thumb;
    std::string why;
    if (!eng::decodePng(PhotoBook::instance().folder().path(name), PhotoBook::limits(), kThumbWidth,
                        kThumbHeight, thumb, why)) {
      leaveOut(name, why);
      return true;
    }
    thumbs_[i] = spriteOf(thumb);
    slots[i]->sprite = thumbs_[i];
    return true;
  }
  return false;
}

// Screen pixels per canvas unit, from the nearest Canvas above a slot. Without one it is worked
// out from a 1080 by 1920 layout: a 540 by 1920 screen gives min(0.5, 1) = 0.5.
float PhotoAlbum::canvasScale() const {
  for (eng::Image* slot : slots)
    for (const eng::Transform* t = &slot->transform(); t; t = t->parent())
      if (const auto* canvas = t->gameObject().getComponent<eng::Canvas>())
        return canvas->scaleFactor();
  return std::min(static_cast<float>(eng::Screen::width()) / 1080.0f,
                  static_cast<float>(eng::Screen::height()) / 1920.0f);
}

void PhotoAlbum::update() {
  PhotoBook& book = PhotoBook::instance();
  if (writing_ > 0) {
    book.poll();
    // A lower count means a write has ended, so the folder is read again. page_ is kept unless the
    // new list is too short for it.
    if (book.writing() < writing_) {  // a photo taken just before came in
      open();
      layout();
    }
    writing_ = book.writing();
  }
  // A back press may have begun leaving the scene, so the rest of the frame is skipped.
  if (backKey()) return;
  swipe();
  makeThumbnail();
}

bool PhotoAlbum::backKey() {
  if (!eng::Input::backWentUp()) return false;
  // Closes one layer per press, the topmost first: gate, grown-up panel, large photo, then the
  // album itself.
  if (gate && gate->isOpen())
    gate->Close();
  else if (grownUp->activeSelf())
    CloseGrownUp();
  else if (big->activeSelf())
    CloseBig();
  else
    Leave();
  return true;
}

void PhotoAlbum::swipe() {
  const bool above = big->activeSelf() || (gate && gate->isOpen());
  if (eng::Input::pointerWentDown()) {
    pressAt_ = eng::Input::pointerPosition();
    // A press that begins under the large photo or the gate is not followed, so it cannot turn the
    // page behind them.
    pressed_ = !above;
  }
  if (!pressed_ || !eng::Input::pointerWentUp()) return;
  pressed_ = false;
  const glm::vec2 moved = (eng::Input::pointerPosition() - pressAt_) / canvasScale();
  // The move has to be long enough and at least twice as wide as it is high: if 200 across is long
  // enough, 90 down still turns the page but 110 down does not.
  if (std::abs(moved.x) < kSwipe || std::abs(moved.x) < 2.0f * std::abs(moved.y)) return;
  if (moved.x < 0.0f)
    NextPage();
  else
    PreviousPage();
}

void PhotoAlbum::NextPage() {
  if (page_ >= pages() - 1) return;
  ++page_;
  layout();
}

void PhotoAlbum::PreviousPage() {
  if (page_ <= 0) return;
  --page_;
  layout();
}

void PhotoAlbum::ShowPhoto(int slot) {
  // A finger that swiped across a thumbnail turns the page; it does not open the photo.
  if (pressed_ && glm::length(eng::Input::pointerPosition() - pressAt_) / canvasScale() >= kSwipe)
    return;
  const auto index =
      static_cast<std::size_t>(page_) * slots.size() + static_cast<std::size_t>(slot);
  // A negative slot has already wrapped in index, but slot is tested first and the index is then
  // not used.
  if (slot < 0 || slot >= perPage() || index >= names_.size()) return;
  const std::string name = names_[index];
  // Canvas units times scale give screen pixels, so the photo is decoded for the size it is shown
  // at: 800 units at scale 0.5 ask for 400 pixels.
  const glm::vec2 size = eng::elementSize(bigImage->gameObject()) * canvasScale();
  eng::RgbaImage photo;
  std::string why;
  if (!eng::decodePng(PhotoBook::instance().folder().path(name), PhotoBook::limits(),
                      static_cast<int>(size.x), static_cast<int>(size.y), photo, why)) {
    leaveOut(name, why);
    return;
  }
  bigSprite_ = spriteOf(photo);
  bigImage->sprite = bigSprite_;
  shown_ = name;
  big->SetActive(true);
}

void PhotoAlbum::CloseBig() {
  big->SetActive(false);
  grownUp->SetActive(false);
  // Both holds on the large picture are dropped, and clearing shown_ turns later delete and copy
  // calls into no-ops.
  bigImage->sprite = nullptr;
  bigSprite_.reset();
  shown_.clear();
}

void PhotoAlbum::GrownUpPassed() {
  // If the photo was closed before the gate was passed, there is nothing to act on and the panel
  // stays hidden.
  if (!shown_.empty()) grownUp->SetActive(true);
}

void PhotoAlbum::CloseGrownUp() {
  grownUp->SetActive(false);
}

void PhotoAlbum::DeleteShown() {
  if (shown_.empty()) return;
  const std::string name = shown_;
  std::string why;
  // The file goes first and the list follows only on success, so after a failure the photo is
  // still listed and open.
  if (!PhotoBook::instance().folder().remove(name, why)) {
    eng::logError("album: could not delete " + name + ": " + why);
    return;
  }
  eng::logInfo("album: deleted " + name);
  std::erase(names_, name);
  CloseBig();
  page_ = std::min(page_, pages() - 1);
  layout();
}

void PhotoAlbum::SaveCopyOfShown() {
  if (shown_.empty()) return;
  std::string where, why;
  if (!PhotoBook::instance().folder().exportCopy(shown_, kCopyFolder, where, why)) {
    eng::logError("album: could not save a copy of " + shown_ + ": " + why);
    return;
  }
  eng::logInfo("album: a copy of " + shown_ + " is in " + where);
  if (!saved) return;
  saved->SetActive(true);
  // Stops the timer of an earlier copy, which would otherwise hide the notice too soon after a
  // second one.
  cancelTimers();
  after(kSavedShown, [this] { saved->SetActive(false); });
}

void PhotoAlbum::Leave() {
  // Lets only the first call load a scene, however often home or back is pressed while it loads.
  if (leaving_) return;
  leaving_ = true;
  gameObject().runtime().loadScene(AlbumLink::cameFrom(homeScene));
}

}  // namespace salon
