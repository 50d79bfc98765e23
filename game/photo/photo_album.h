#pragma once
// The album: the child's photos as thumbnails, newest first, a page of them at a time, all girls
// together (the newest, the one she just took, is always first). Arrows or a swipe turn the page,
// a tap shows one big, home leads back where she came from (AlbumLink). It reads only the folder:
// at opening every name is listed and every file's header checked (png_file.h), and a file that
// is not a whole photo of ours is left out with one line; thumbnails are made one a frame for the
// page shown and let go when the page turns. A photo still being written when the album opens
// joins it once it is written.
//
// Behind the grown-up gate (on the big photo): deleting it, and a copy of it outside the game.
// The back key closes the topmost of gate, grown-up panel and big photo, and then leaves.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/shell/parental_gate.h"

namespace salon {

class PhotoAlbum : public eng::Component {
 public:
  /// Reference units a finger must travel across (and mostly across) to turn a page.
  static constexpr float kSwipe = 140.0f;
  /// A thumbnail is the photo shrunk by the largest whole factor that keeps it this big.
  static constexpr int kThumbWidth = 360, kThumbHeight = 480;
  static constexpr float kSavedShown = 1.5f;
  /// Where the grown-up's copy goes, below the pictures folder.
  static constexpr const char* kCopyFolder = "Sparkle Salon";

  // Required: slots, big, bigImage, grownUp; the rest may be left out.
  std::vector<eng::Image*> slots;        // a page's thumbnails in reading order; each a button
                                         // bound to ShowPhoto(its index)
  std::shared_ptr<eng::Sprite> waiting;  // a slot's picture until its thumbnail is made
  eng::GameObject* empty = nullptr;      // shown while there is no photo
  eng::GameObject* previous = nullptr;   // the arrows, shown where there is a page that way
  eng::GameObject* next = nullptr;
  eng::GameObject* big = nullptr;  // one photo big, over the page
  eng::Image* bigImage = nullptr;
  eng::GameObject* grownUp = nullptr;  // delete, save a copy: opened by the gate
  eng::GameObject* saved = nullptr;    // shows a moment after a copy is saved
  ParentalGate* gate = nullptr;
  int homeScene = 1;  // where home leads when no AlbumLink opened the album

  void ShowPhoto(int slot);
  void CloseBig();
  void NextPage();
  void PreviousPage();
  void GrownUpPassed();
  void CloseGrownUp();
  void DeleteShown();
  void SaveCopyOfShown();
  void Leave();

  void start() override;
  void update() override;

  /// The photos shown, newest first.
  const std::vector<std::string>& photos() const { return names_; }
  int page() const { return page_; }
  int pages() const;
  /// The photo shown big; empty when none is.
  const std::string& shown() const { return shown_; }

 private:
  void open();
  void layout();
  void leaveOut(const std::string& name, const std::string& why);
  bool makeThumbnail();
  void swipe();
  bool backKey();
  float canvasScale() const;
  int perPage() const { return static_cast<int>(slots.size()); }

  std::vector<std::string> names_;
  std::vector<std::shared_ptr<eng::Sprite>> thumbs_;  // the page shown's, by slot
  int page_ = 0;
  std::string shown_;
  std::shared_ptr<eng::Sprite> bigSprite_;
  glm::vec2 pressAt_{0.0f};
  bool pressed_ = false;
  int writing_ = 0;  // photos being written when the album last looked
  bool leaving_ = false;
};

}  // namespace salon
