#pragma once
// Drawing a character's look on her figure, and reading back what a station changed of it.
// Every station shows her through showChosenFigure (game/figure/chosen_figure.h), which wears the
// look; what the child does is kept by KeepLook (game/figure/keep_look.h) and the dress-up room.

#include <vector>

#include "game/state/look.h"

namespace eng {
class GameObject;
}

namespace salon {

class CharacterFigure;

/// Clothing items by category and item index (the dress-up room's categories).
using ClothesLists = std::vector<std::vector<eng::GameObject*>>;

/// The parts of a look, as a station asks for them.
enum LookPart : unsigned {
  kLookHair = 1u << 0,      // strand lengths, turns and colours
  kLookHairband = 1u << 1,  // the hairband over the combed-back hair
  kLookFace = 1u << 2,      // the makeup layers
  kLookClothes = 1u << 3,   // the dress-up room's clothes, where the figure has its wardrobe
  kLookAll = kLookHair | kLookHairband | kLookFace | kLookClothes,
};

/// Draws the `parts` of `look` on `figure`. A part the look does not hold yet leaves the figure
/// as it is; a colour the figure or the catalogue lacks is left out with one line.
void wearLook(const CharacterFigure& figure, const Look& look, unsigned parts);

/// Writes the figure's strands into `look` (the salon keeps them as the child plays).
void keepHair(const CharacterFigure& figure, Look& look);

/// Shows the clothes `look` keeps: in each category the kept item alone (one line for an item
/// the category lacks, which then shows none), and the base clothes as kept. Returns how many
/// categories show an item; 0, and nothing changed, when the look holds no clothes yet.
int wearClothes(const ClothesLists& categories, eng::GameObject& baseShirt,
                eng::GameObject& baseTrousers, const Look& look);
/// Writes the clothes shown into `look`.
void keepClothes(const ClothesLists& categories, const eng::GameObject& baseShirt,
                 const eng::GameObject& baseTrousers, Look& look);

}  // namespace salon
