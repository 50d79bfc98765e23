/*
 * Copies between the scene and the chosen character's look while a station runs. start puts kept
 * makeup back on the canvases; update then reads strands, hairband and changed canvases into the
 * look each frame. They share seen_, the last handled revision of each canvas, which start must
 * size before update indexes it.
 */
#include "game/figure/keep_look.h"

#include "engine/core/game_object.h"
#include "engine/reflect/assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/canvas/pelsin_masking.h"
#include "game/figure/character_figure.h"
#include "game/figure/chosen_figure.h"
#include "game/figure/figure_look.h"

namespace salon {

namespace {

// Puts a kept layer back on its canvas: the colour's material, then the painted alpha.
void restore(eng::GameObject& area, const FaceLayerLook& layer) {
  auto colour = eng::Assets::instance().get<eng::Material>(layer.colour);
  if (!colour) return;  // the catalogue has said why, once
  area.getComponent<eng::MeshRenderer>()->setMaterial(std::move(colour));
  auto* canvas = area.getComponent<PelsinMasking>();
  canvas->InitializeEverything();
  canvas->SetAlphaPlane(layer.alpha);
}

void keep(const eng::GameObject& area, int index, Look& look) {
  auto* canvas = area.getComponent<PelsinMasking>();
  // Counts as blank when all pixels are transparent: 65,536 of them on a 256 by 256 canvas. The
  // layer is then reset instead of being kept as invisible paint.
  if (canvas->transparentPixels() >= static_cast<long>(canvas->texWidth) * canvas->texHeight) {
    look.face[static_cast<std::size_t>(index)] = {};  // nothing painted (again)
    return;
  }
  look.keepFace(index, area.getComponent<eng::MeshRenderer>()->material().name, canvas->texWidth,
                canvas->texHeight, canvas->alphaPlane());
}

}  // namespace

void KeepLook::start() {
  // Filled before the look is fetched, so seen_ matches FaceCanvases even when start returns
  // early.
  seen_.assign(FaceCanvases.size(), 0);
  const Look* look = chosenLook("KeepLook");
  if (!look) return;
  for (std::size_t i = 0; i < FaceCanvases.size(); ++i) {
    const FaceLayerLook* layer = look->faceLayer(static_cast<int>(i));
    if (!layer || !layer->painted()) continue;
    restore(*FaceCanvases[i], *layer);
    // Read after restoring, so the restore's own changes are not taken for new painting by the
    // first update.
    seen_[i] = FaceCanvases[i]->getComponent<PelsinMasking>()->revision();
  }
}

void KeepLook::update() {
  Look* look = chosenLook("KeepLook");
  if (!look) return;
  if (KeepHair)
    if (eng::GameObject* figure = chosenEntry(Figures, "KeepLook: Figures"))
      keepHair(*figure->getComponent<CharacterFigure>(), *look);
  // This only turns the flag on: once the band has been seen, hiding its object again does not
  // clear it.
  if (!HairbandShown.empty())
    if (eng::GameObject* band = chosenEntry(HairbandShown, "KeepLook: HairbandShown"))
      look->hairband = look->hairband || band->activeSelf();
  for (std::size_t i = 0; i < FaceCanvases.size() && i < Look::kFaceLayers; ++i) {
    const std::uint64_t now = FaceCanvases[i]->getComponent<PelsinMasking>()->revision();
    if (now == seen_[i]) continue;
    seen_[i] = now;
    keep(*FaceCanvases[i], static_cast<int>(i), *look);
  }
}

}  // namespace salon
