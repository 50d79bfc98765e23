#pragma once
// The selection's portraits of the girls as the child has made them. Each girl with something
// kept in her look has her figure (a hidden copy in the world, under `Stage`) dressed in it and
// drawn off the screen into a cut-out that replaces her slot's painted portrait; a girl nobody
// has touched yet keeps the painted one, which is the same picture.

#include <vector>

#include "engine/core/component.h"

namespace salon {

class LookPortraits : public eng::Component {
 public:
  /// The hidden figures, one per character, each with a CharacterFigure; all under `Stage`.
  std::vector<eng::GameObject*> Figures;
  /// What a cut-out draws: the figures and the wardrobe they share. Inactive but for a cut-out.
  eng::GameObject* Stage = nullptr;
  /// The slots' portrait images, one per character.
  std::vector<eng::GameObject*> Portraits;

  /// What a portrait shows, in a figure's own units (her origin at the base of the neck): the
  /// painted portraits' box, x -2.5..2.5, y -1.5..4.3.
  static constexpr float kLeft = -2.5f, kBottom = -1.5f, kWidth = 5.0f, kHeight = 5.8f;
  /// Pixels of a cut-out: one per UI unit, as the painted portraits are.
  static constexpr int kPixelsWide = 500, kPixelsHigh = 580;

  void start() override;

 private:
  void portray(int character);
};

}  // namespace salon
