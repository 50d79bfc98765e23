#pragma once
// The parts of a character figure that her look changes, named once in her prefab, so that
// every station draws the look the same way (game/figure/figure_look.h).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace salon {

class Wardrobe;

class CharacterFigure : public eng::Component {
 public:
  /// The hair strands, in strand order; each carries a sprite renderer.
  std::vector<eng::GameObject*> Strands;
  /// Her strand in each hair colour, by the hair salon's colour index.
  std::vector<std::shared_ptr<eng::Sprite>> HairColours;
  /// Her own shirt and trousers, which the dress-up room's clothes replace.
  eng::GameObject* Shirt = nullptr;
  eng::GameObject* Trousers = nullptr;
  /// The dress-up room's clothes where this station shows them on her (none elsewhere).
  Wardrobe* Clothes = nullptr;
  /// The fringe, which the hairband's combed-back hair replaces.
  eng::GameObject* HairFront = nullptr;
  /// The hairband over her combed-back hair; hidden until she wears it.
  eng::GameObject* Hairband = nullptr;
  /// The makeup layers, by the makeup table's tool index (blush, lips, lashes): quads with a
  /// mesh renderer, hidden until painted.
  std::vector<eng::GameObject*> FaceLayers;
};

}  // namespace salon
