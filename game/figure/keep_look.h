#pragma once
// Keeps the chosen character's look in the game state as the child plays, not only when a
// station ends: each frame it reads what this station changes from the scene (the strands at the
// salon, the hairband at the spa, the makeup canvases at the makeup table). At the makeup table
// it also puts the kept makeup back on the canvases when the scene starts.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace salon {

class KeepLook : public eng::Component {
 public:
  /// The station's figures, one per character (its CharacterCollection); each carries a
  /// CharacterFigure.
  std::vector<eng::GameObject*> Figures;
  /// This station changes her hair: keep the chosen figure's strands.
  bool KeepHair = false;
  /// Per character, the object that shows once she wears the hairband (none: not kept here).
  std::vector<eng::GameObject*> HairbandShown;
  /// The makeup canvases by layer (the makeup table's tool index), each a PelsinMasking whose
  /// mesh renderer holds the colour's material (none: not kept here).
  std::vector<eng::GameObject*> FaceCanvases;

  void start() override;
  void update() override;

 private:
  std::vector<std::uint64_t> seen_;  // the revision of each canvas last kept
};

}  // namespace salon
