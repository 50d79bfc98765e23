#pragma once
// Drawing a character's look on her figure, and reading back what a station changed of it.
// Every station shows her through showChosenFigure (game/figure/chosen_figure.h), which wears the
// look; what the child does is kept by KeepLook (game/figure/keep_look.h) and the dress-up room.

#include "game/state/look.h"

namespace salon {

class CharacterFigure;

/// The parts of a look, as a station asks for them.
enum LookPart : unsigned {
  kLookHair = 1u << 0,      // strand lengths, turns and colours
  kLookHairband = 1u << 1,  // the hairband over the combed-back hair
  kLookFace = 1u << 2,      // the makeup layers
  kLookAll = kLookHair | kLookHairband | kLookFace,
};

/// Draws the `parts` of `look` on `figure`. A part the look does not hold yet leaves the figure
/// as it is; a colour the figure or the catalogue lacks is left out with one line.
void wearLook(const CharacterFigure& figure, const Look& look, unsigned parts);

/// Writes the figure's strands into `look` (the salon keeps them as the child plays).
void keepHair(const CharacterFigure& figure, Look& look);

}  // namespace salon
