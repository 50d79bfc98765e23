#pragma once
// The figure of the chosen character, as every station shows her. A station's scene holds one
// figure per character, in character order (its CharacterCollection, each figure inactive);
// the game state says which character the child chose. Showing her goes through here, and only
// here, so that what she carries from station to station (her look) is drawn in one place.

#include <string_view>
#include <vector>

#include "engine/core/guard.h"
#include "game/figure/figure_look.h"

namespace eng {
class GameObject;
}

namespace salon {

/// The character the stations show: the game state's characterCounter.
int chosenCharacter();

/// The chosen character's look in the game state; none after one line naming `what` when the
/// game state names no character.
Look* chosenLook(std::string_view what);

/// The entry of a per-character list (one entry per character, in character order) for the
/// chosen character; none after one line naming `what` when the list has no such entry.
template <class T>
auto chosenEntry(const std::vector<T>& list, std::string_view what) {
  return eng::at(list, chosenCharacter(), what);
}

/// Shows the chosen character's figure among `figures` (a station's CharacterCollection),
/// wearing the `parts` of her look (a station leaves out what it plays with afresh), and
/// returns it; none, and nothing shown, after one line naming `what` when the game state names
/// a character the list lacks.
eng::GameObject* showChosenFigure(const std::vector<eng::GameObject*>& figures,
                                  std::string_view what, unsigned parts = kLookAll);

}  // namespace salon
