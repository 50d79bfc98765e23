/*
 * Takes a photo in timed steps: TakePhoto() starts flash, sound and hop, capture() draws the stage
 * into an image and queues it, fly() sends the card towards the album button and land() ends the
 * shot. busy_ is set at the tap and cleared on every way out, so a tap in between does nothing.
 * shown_ holds the card's picture from capture() until the card is hidden.
 */
#include "game/photo/photo_camera.h"

#include <ctime>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/motion/object_animation.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "game/photo/photo_book.h"
#include "game/photo/photo_pixels.h"
#include "game/state/game_manager.h"

namespace salon {
namespace {

// A sprite (or a whole texture) over `area` of a picture (pixels, y down).
void addPicture(eng::DrawList& list, eng::Texture& texture, const glm::vec2 uv[4],
                const eng::PixelRect& area) {
  const float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
  const float x1 = x0 + static_cast<float>(area.w), y1 = y0 + static_cast<float>(area.h);
  // The corners run bottom left, bottom right, top right, top left, and uv must follow the same
  // order. With y down, y1 is the bottom edge.
  const glm::vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  list.addQuad(&texture, corners, uv, {255, 255, 255, 255});
}

// Where the centre of `target` is drawn now, in the units of its canvas (origin at the
// canvas's centre, y up): the local position that puts a direct child of the canvas on it.
bool canvasPoint(const eng::GameObject& target, glm::vec2& out) {
  const eng::Canvas* canvas = nullptr;
  // The search starts at the target itself and goes up to the nearest Canvas.
  for (const eng::Transform* t = &target.transform(); t && !canvas; t = t->parent())
    canvas = t->gameObject().getComponent<eng::Canvas>();
  if (!canvas) return false;
  bool found = false;
  canvas->forEachElement([&](eng::GameObject& o, const glm::mat4& toWindow) {
    if (&o != &target) return;
    const glm::vec4 window = toWindow * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The element's origin goes to window units and back through the canvas's own matrix, which
    // leaves it in canvas units however deep the target is nested.
    out = glm::vec2(glm::inverse(canvas->canvasToWindow()) * window);
    found = true;
  });
  return found;
}

// Swells to `by` times its size at rest and back.
void bounce(eng::GameObject& o, float by, glm::vec3 rest) {
  // The size at rest is passed in, not read from the object, so a bounce begun in the middle of
  // another still ends at the right size.
  eng::Tween::scale(o, rest * glm::vec3(by, by, 1.0f), 0.12f).onComplete([&o, rest] {
    eng::Tween::scale(o, rest, 0.2f);
  });
}

}  // namespace

std::string photoDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16];
  // The date takes 10 characters and its terminator, which fits in 16. strftime returns 0 when a
  // text does not fit, and the buffer must not be read then.
  return std::strftime(text, sizeof text, "%Y-%m-%d", &local) ? text : "";
}

void PhotoCamera::start() {
  if (button) buttonRest_ = button->transform().localScale;
  if (albumButton) albumRest_ = albumButton->transform().localScale;
  if (flash) flash->gameObject().SetActive(false);
  if (card) card->gameObject().SetActive(false);
  if (PhotoBook::instance().full()) showFull();
}

eng::GameObject* PhotoCamera::poser() const {
  if (figure) return figure;
  eng::GameObject* kept = GameManager::Instance().body;
  // The game state can still point to a figure that is gone, so the runtime is asked before the
  // pointer is used.
  return kept && gameObject().runtime().isAlive(kept) ? kept : nullptr;
}

void PhotoCamera::showFull() {
  if (!button) return;
  if (fullSprite) button->sprite = fullSprite;
  // A full album does not call for a tap: its button rests, at its size at rest, and only
  // wobbles when tapped.
  if (auto* pulse = button->gameObject().getComponent<eng::ObjectAnimation>()) {
    // The reset comes before the scale is read again, so that buttonRest_ is not a size from the
    // middle of a pulse.
    pulse->reset();
    pulse->setEnabled(false);
    buttonRest_ = button->transform().localScale;
  }
}

void PhotoCamera::TakePhoto() {
  if (busy_) return;
  // Photos still being written count too: 199 in the folder and one under way make 200, and this
  // tap takes none.
  if (PhotoBook::instance().full()) {
    showFull();
    eng::logInfo("photo: the album is full (" + std::to_string(kMaxPhotos) +
                 " photos); a grown-up can make room in it");
    if (button) bounce(button->gameObject(), 1.15f, buttonRest_);
    return;
  }
  busy_ = true;
  if (flash) {
    eng::Image* white = flash;
    // Set before the object shows, because the last flash left the alpha at zero.
    white->color.w = 1.0f;
    white->gameObject().SetActive(true);
    eng::Tween::value(white->gameObject(), 1.0f, 0.0f, kFlashFade,
                      [white](float a) { white->color.w = a; })
        .ease(eng::Ease::Linear)
        .onComplete([white] { white->gameObject().SetActive(false); });
  }
  if (shutter) shutter->play();
  if (eng::GameObject* who = poser()) {
    // Read before the hop starts; the way down aims for this height, so she lands where she stood.
    const float rest = who->transform().position().y;
    eng::Tween::moveY(*who, rest + kHop, kHopUp).onComplete([who, rest] {
      eng::Tween::moveY(*who, rest, kHopDown);
    });
  }
  // The same time as the way up, so the stage is drawn with the figure at the top.
  after(kHopUp, [this] { capture(); });
}

void PhotoCamera::capture() {
  eng::DrawList list;
  // The shape of the card's hole, not of the photo. With viewHeight 14 the view reaches 7 units up
  // and down from viewCentre and is 14 x 960 / 1160, about 11.6 units, wide.
  const float aspect = static_cast<float>(kWindowW) / static_cast<float>(kWindowH);
  list.worldToWindow =
      eng::viewIntoArea(eng::orthographicView(viewCentre, viewHeight * 0.5f, aspect),
                        {kWindowX, kWindowY, kWindowW, kWindowH});
  // The order of adding is the order of layers: the stage, then the card art round it, then the
  // date on the card.
  eng::buildWorld(gameObject().runtime(), list);
  if (frame && frame->texture) {
    glm::vec2 uv[4];
    frame->uvs(uv);
    addPicture(list, *frame->texture, uv, {0, 0, kPhotoWidth, kPhotoHeight});
  }
  std::shared_ptr<eng::Texture> date;
  if (font) {
    eng::TextStyle style;
    style.size = 56;
    style.color = {91, 58, 94, 255};
    date = font->render(photoDate(std::time(nullptr)), style);
  }
  if (date) {
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Centred on the photo's width and on kDateY: a date of 300 x 60 pixels starts at x (1080 -
    // 300) / 2 = 390 and y 1320 - 30 = 1290.
    addPicture(list, *date, uv,
               {(kPhotoWidth - date->width()) / 2, static_cast<int>(kDateY) - date->height() / 2,
                date->width(), date->height()});
  }
  const eng::Camera* view = eng::Camera::main();
  const eng::Color32 clear =
      eng::toColor32(view ? view->backgroundColor : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
  eng::RenderSystem* rs = eng::RenderSystem::current();
  eng::RgbaImage photo{kPhotoWidth, kPhotoHeight, {}};
  if (!rs || !rs->drawPicture(list, kPhotoWidth, kPhotoHeight, clear, photo.pixels)) {
    eng::logError("photo: not taken: nothing to draw it with", &gameObject());
    busy_ = false;
    return;
  }
  // The card's copy, 540 x 720, has to be made before save(), which takes the pixels away.
  const eng::RgbaImage small = eng::shrinkImage(photo, 2);
  PhotoBook::instance().save(std::move(photo));
  if (!card) {
    land();
    return;
  }
  shown_ = spriteOf(small);
  card->sprite = shown_;
  eng::GameObject& c = card->gameObject();
  // The last shot left the card at the album button or shrunk to nothing, so place and size are
  // set anew before it shows.
  c.transform().localPosition = {0.0f, 0.0f, 0.0f};
  c.transform().localScale = {0.3f, 0.3f, 1.0f};
  c.SetActive(true);
  eng::Tween::scale(c, {1.0f, 1.0f, 1.0f}, 0.25f);
  after(kCardShown, [this] { fly(); });
}

void PhotoCamera::fly() {
  eng::GameObject& c = card->gameObject();
  glm::vec2 target{0.0f};
  PhotoBook& book = PhotoBook::instance();
  book.poll();  // what became of the write so far
  // A write still under way counts as good here; only a known failure stops the flight. The card
  // also shrinks in place when there is no album button or it is not found on a canvas, and the
  // photo may then be kept all the same.
  if (book.lastSave() == PhotoBook::Saved::Failed || !albumButton ||
      !canvasPoint(*albumButton, target)) {
    // Not kept: it shrinks away where it is instead of going into the album.
    eng::Tween::scale(c, {0.0f, 0.0f, 1.0f}, kFlight).onComplete([this] {
      card->gameObject().SetActive(false);
      shown_.reset();
      busy_ = false;
    });
    return;
  }
  eng::Tween::moveLocal(c, {target, 0.0f}, kFlight);
  // Both tweens last kFlight, and only this one calls land(), so the shot ends once.
  eng::Tween::scale(c, {0.12f, 0.12f, 1.0f}, kFlight).onComplete([this] { land(); });
}

void PhotoCamera::land() {
  if (card) card->gameObject().SetActive(false);
  shown_.reset();
  if (landing) landing->play();
  if (albumButton) bounce(*albumButton, 1.25f, albumRest_);
  busy_ = false;
  // The photo just taken may be the last that fits, and the button then changes before the next
  // tap.
  if (PhotoBook::instance().full()) showFull();
}

}  // namespace salon
