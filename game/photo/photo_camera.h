#pragma once
// The camera of the showcase. A tap on its button makes a white flash over the whole screen and
// the shutter's sound on that very frame, and the figure hops for the picture; at the top of the
// hop the stage is drawn into a photo of its own size (kPhotoWidth x kPhotoHeight, whatever the
// window's shape: the view below, not the window's) and framed in the card with the date under
// it. The photo is handed to the writer (PhotoBook) and shows on the screen as a card, which
// then flies into the album button. A photo the writer could not even start on fades where it
// is instead. While the album is full, the button shows the full album and a tap only wobbles
// it.

#include <ctime>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace salon {

class PhotoCamera : public eng::Component {
 public:
  /// Where the picture of the stage shows in the card (photo pixels from its top-left corner):
  /// the hole of the card's art (ui/photo/card).
  static constexpr int kWindowX = 60, kWindowY = 60, kWindowW = 960, kWindowH = 1160;
  /// The middle of the strip below it, where the date goes.
  static constexpr float kDateY = 1320.0f;
  static constexpr float kHop = 0.35f;    // world units up
  static constexpr float kHopUp = 0.15f;  // seconds to the top, where the photo is taken
  static constexpr float kHopDown = 0.3f;
  static constexpr float kFlashFade = 0.6f;  // seconds from white to nothing
  static constexpr float kCardShown = 1.1f;  // seconds the card stays before it flies
  static constexpr float kFlight = 0.5f;

  eng::Image* button = nullptr;             // the camera button's picture
  std::shared_ptr<eng::Sprite> fullSprite;  // shown on it while the album is full
  eng::Image* flash = nullptr;              // white, over everything
  eng::AudioSource* shutter = nullptr;      // plays its clip at the tap
  eng::AudioSource* landing = nullptr;      // plays its clip when the card reaches the album
  eng::Image* card = nullptr;               // shows the photo (a child of the canvas)
  eng::GameObject* albumButton = nullptr;   // where the card flies; it bounces then
  eng::GameObject* figure = nullptr;        // who hops; the kept figure when not set
  std::shared_ptr<eng::Sprite> frame;       // the card art the photo is framed in
  std::shared_ptr<eng::Font> font;          // the date's
  glm::vec2 viewCentre{0.0f, -0.6f};        // the world point in the middle of the picture
  float viewHeight = 14.0f;                 // world units from its top to its bottom

  /// Bound to the camera button.
  void TakePhoto();

  void start() override;
  /// Whether a photo is under way (from the tap to the card reaching the album).
  bool busy() const { return busy_; }

 private:
  void capture();
  void fly();
  void land();
  void showFull();
  eng::GameObject* poser() const;

  bool busy_ = false;
  std::shared_ptr<eng::Sprite> shown_;  // the photo on the card
  glm::vec3 buttonRest_{1.0f}, albumRest_{1.0f};
};

/// The date of `when` as the card shows it: "2025-03-14", local time.
std::string photoDate(std::time_t when);

}  // namespace salon
