/*
 * Renders the figures of changed characters off the screen once, at start, and swaps the pictures
 * into their portrait slots. start picks the characters whose look holds something; portray
 * dresses one figure, draws it alone and turns the pixels into a sprite. Each step that fails
 * leaves the slot's existing portrait in place.
 */
#include "game/figure/look_portraits.h"

#include <cstring>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/figure/character_figure.h"
#include "game/figure/figure_look.h"
#include "game/state/game_manager.h"

namespace salon {

namespace {

bool touched(const Look& look) {
  bool painted = false;
  for (const FaceLayerLook& layer : look.face) painted = painted || layer.painted();
  return look.hairKept || look.hairband || look.dressed || painted;
}

// A picture read back from the top down, as a texture holds it: row 0 at the bottom.
std::shared_ptr<eng::Texture> textureOf(const std::vector<std::uint8_t>& rgba, int w, int h) {
  auto texture = std::make_shared<eng::Texture>(w, h);
  texture->filterMode = eng::FilterMode::Bilinear;
  const auto row = static_cast<std::size_t>(w) * 4;
  // Turns the rows over: with a height of 580, source row 0 lands in texture row 579.
  for (int y = 0; y < h; ++y)
    std::memcpy(texture->data() + static_cast<std::size_t>(h - 1 - y) * row,
                rgba.data() + static_cast<std::size_t>(y) * row, row);
  texture->markAllDirty();
  return texture;
}

}  // namespace

void LookPortraits::start() {
  for (int i = 0; i < GameManager::kCharacters; ++i)
    if (touched(GameManager::Instance().looks[static_cast<std::size_t>(i)])) portray(i);
  // portray leaves Stage active, so it is switched off once here, after the last character.
  Stage->SetActive(false);
}

void LookPortraits::portray(int character) {
  eng::GameObject* figure = eng::at(Figures, character, "LookPortraits: Figures");
  eng::GameObject* portrait = eng::at(Portraits, character, "LookPortraits: Portraits");
  eng::RenderSystem* render = eng::RenderSystem::current();
  if (!figure || !portrait || !render) return;  // the painted portrait stays
  Stage->SetActive(true);
  // Only this figure stays active, so the others do not appear in the picture. The wardrobe is
  // shared, and wearing the whole look next replaces what the previous character had on.
  for (eng::GameObject* other : Figures) other->SetActive(other == figure);
  wearLook(*figure->getComponent<CharacterFigure>(),
           GameManager::Instance().looks[static_cast<std::size_t>(character)], kLookAll);

  const glm::vec3 origin = figure->transform().position();
  eng::DrawList list;
  // The view centres on x -2.5 + 2.5 = 0 and y -1.5 + 2.9 = 1.4 from the figure's origin. Box and
  // picture share one aspect (5 to 5.8, 500 to 580), giving 100 pixels per unit both ways;
  // changing one without the other would stretch her.
  list.worldToWindow = eng::viewIntoArea(
      eng::orthographicView({origin.x + kLeft + kWidth / 2, origin.y + kBottom + kHeight / 2},
                            kHeight / 2, kWidth / kHeight),
      {0, 0, kPixelsWide, kPixelsHigh});
  eng::buildWorld(gameObject().runtime(), list, Stage);
  std::vector<std::uint8_t> rgba;
  // The clear colour has zero alpha, so what surrounds the figure stays see-through.
  if (!render->drawPicture(list, kPixelsWide, kPixelsHigh, {0, 0, 0, 0}, rgba)) return;
  portrait->getComponent<eng::Image>()->sprite =
      eng::Sprite::fromTexture(textureOf(rgba, kPixelsWide, kPixelsHigh), 1.0f);
}

}  // namespace salon
