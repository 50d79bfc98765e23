/*
 * Carries a look between kept data and scene objects, in both directions. wearLook picks parts by
 * bit mask and hands each to a helper that sets transforms, sprites, materials or active flags on
 * the figure; keepHair and keepClothes read the same objects back. The two directions must agree
 * on their encoding: list indices from 0, with -1 for a hair colour that was not recognised or a
 * category with nothing worn.
 */
#include "game/figure/figure_look.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/reflect/assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/figure/character_figure.h"
#include "game/figure/wardrobe.h"

namespace salon {

namespace {

void wearHair(const CharacterFigure& figure, const Look& look) {
  // Stops at the shorter of the two lists, so a figure with more strands than the look keeps
  // leaves the extra ones as they are.
  for (std::size_t i = 0; i < figure.Strands.size() && i < look.strands.size(); ++i) {
    const StrandLook& kept = look.strands[i];
    eng::Transform& t = figure.Strands[i]->transform();
    // The look keeps only x and y, so the strand's own z scale is carried over.
    t.localScale = {kept.scale.x, kept.scale.y, t.localScale.z};
    t.setLocalEulerAngles({0.0f, 0.0f, kept.rotation});
    // A colour of -1 leaves the strand's sprite alone; its length and turn have already been set.
    if (kept.colour < 0) continue;
    if (const auto* colour =
            eng::at(figure.HairColours, kept.colour, "CharacterFigure: HairColours"))
      figure.Strands[i]->getComponent<eng::SpriteRenderer>()->sprite = *colour;
  }
}

void wearHairband(const CharacterFigure& figure, const Look& look) {
  figure.HairFront->SetActive(!look.hairband);
  figure.Hairband->SetActive(look.hairband);
}

// The layer's picture: the colour's own picture, with the painted alpha the look keeps.
std::shared_ptr<eng::Texture> paintedPicture(const FaceLayerLook& layer) {
  const auto colour = eng::Assets::instance().get<eng::Material>(layer.colour);
  const std::shared_ptr<eng::Texture> picture = colour ? colour->mainTexture() : nullptr;
  if (!picture) return nullptr;  // the catalogue has said why, once
  // The copy below takes the new texture's byte count from the picture, so a picture of another
  // size would be read past its end or land on the wrong pixels.
  if (picture->width() != layer.width || picture->height() != layer.height) {
    eng::failOnce("Look: makeup colour \"" + layer.colour + "\" is " +
                  std::to_string(picture->width()) + " x " + std::to_string(picture->height()) +
                  ", the kept layer " + std::to_string(layer.width) + " x " +
                  std::to_string(layer.height));
    return nullptr;
  }
  // The alpha goes into a texture of its own, because writing it into the catalogue's picture
  // would change that picture for its other users.
  auto painted = std::make_shared<eng::Texture>(layer.width, layer.height);
  painted->filterMode = eng::FilterMode::Bilinear;
  std::memcpy(painted->data(), picture->pixels().data(), painted->byteSize());  // a read only
  std::uint8_t* px = painted->data();
  // Pixels are four bytes with alpha last: alpha[2] goes to byte 2 * 4 + 3 = 11. The kept plane
  // must hold no more than width x height entries.
  for (std::size_t k = 0; k < layer.alpha.size(); ++k) px[k * 4 + 3] = layer.alpha[k];
  painted->markAllDirty();
  return painted;
}

void wearFace(const CharacterFigure& figure, const Look& look) {
  for (int i = 0; i < Look::kFaceLayers; ++i) {
    eng::GameObject* object = eng::at(figure.FaceLayers, i, "CharacterFigure: FaceLayers");
    if (!object) continue;
    const FaceLayerLook& layer = *look.faceLayer(i);
    std::shared_ptr<eng::Texture> picture = layer.painted() ? paintedPicture(layer) : nullptr;
    // A layer with no paint, or whose picture could not be made, is hidden, so makeup from an
    // earlier look does not stay on the figure.
    object->SetActive(picture != nullptr);
    if (!picture) continue;
    auto material = std::make_shared<eng::Material>();
    material->setTexture("_MainTex", std::move(picture));
    object->getComponent<eng::MeshRenderer>()->setMaterial(std::move(material));
  }
}

void wearWardrobe(const CharacterFigure& figure, const Look& look) {
  if (!figure.Clothes) return;
  // Her own clothes and the wardrobe are switched as opposites. With an undressed look the
  // wardrobe object goes off and wearClothes returns without touching the items.
  figure.Clothes->gameObject().SetActive(look.dressed);
  figure.Shirt->SetActive(!look.dressed);
  figure.Trousers->SetActive(!look.dressed);
  wearClothes(figure.Clothes->items(), *figure.Clothes->BaseShirt, *figure.Clothes->BaseTrousers,
              look);
}

}  // namespace

void wearLook(const CharacterFigure& figure, const Look& look, unsigned parts) {
  // Hair is the one part gated here: without hairKept the look's strand values were never read
  // from a figure and would overwrite the prefab's. The other helpers show or hide their objects
  // from the look's own flags.
  if ((parts & kLookHair) && look.hairKept) wearHair(figure, look);
  if (parts & kLookHairband) wearHairband(figure, look);
  if (parts & kLookFace) wearFace(figure, look);
  if (parts & kLookClothes) wearWardrobe(figure, look);
}

int wearClothes(const ClothesLists& categories, eng::GameObject& baseShirt,
                eng::GameObject& baseTrousers, const Look& look) {
  if (!look.dressed) return 0;
  int worn = 0;
  for (std::size_t c = 0; c < categories.size() && c < look.clothes.size(); ++c) {
    const int kept = look.clothes[c];
    // An index past the end matches no item in the loop below, so the category ends up empty. With
    // 3 items and a kept 5, items 0 to 2 are hidden and the category is not counted; -1 does the
    // same without a report.
    if (kept >= static_cast<int>(categories[c].size()))
      eng::failOnce("Look: clothes category " + std::to_string(c) + " has no item " +
                    std::to_string(kept) + " (it has " + std::to_string(categories[c].size()) +
                    ")");
    for (std::size_t i = 0; i < categories[c].size(); ++i)
      if (categories[c][i]) categories[c][i]->SetActive(static_cast<int>(i) == kept);
    if (kept >= 0 && kept < static_cast<int>(categories[c].size())) ++worn;
  }
  baseShirt.SetActive(look.baseShirt);
  baseTrousers.SetActive(look.baseTrousers);
  return worn;
}

void keepClothes(const ClothesLists& categories, const eng::GameObject& baseShirt,
                 const eng::GameObject& baseTrousers, Look& look) {
  look.dressed = true;
  // Each category starts at -1, which also clears an item kept earlier and since taken off.
  look.clothes.assign(categories.size(), -1);
  // If several items of a category are active the last one wins: with items 1 and 3 on, 3 is kept,
  // and wearClothes will later show that one alone.
  for (std::size_t c = 0; c < categories.size(); ++c)
    for (std::size_t i = 0; i < categories[c].size(); ++i)
      if (categories[c][i] && categories[c][i]->activeSelf()) look.clothes[c] = static_cast<int>(i);
  look.baseShirt = baseShirt.activeSelf();
  look.baseTrousers = baseTrousers.activeSelf();
}

void keepHair(const CharacterFigure& figure, Look& look) {
  look.hairKept = true;
  for (std::size_t i = 0; i < figure.Strands.size() && i < look.strands.size(); ++i) {
    const eng::Transform& t = figure.Strands[i]->transform();
    StrandLook& kept = look.strands[i];
    kept.scale = {t.localScale.x, t.localScale.y};
    kept.rotation = t.localEulerAngles().z;
    const auto& shown = figure.Strands[i]->getComponent<eng::SpriteRenderer>()->sprite;
    // Colours are matched by sprite name, not by pointer. No sprite or no match leaves -1, which
    // wearHair takes as "keep the sprite"; if two entries share a name, the later index is kept.
    kept.colour = -1;
    for (std::size_t c = 0; shown && c < figure.HairColours.size(); ++c)
      if (figure.HairColours[c] && figure.HairColours[c]->name == shown->name)
        kept.colour = static_cast<int>(c);
  }
}

}  // namespace salon
