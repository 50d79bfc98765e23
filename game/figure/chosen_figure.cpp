/*
 * Turns the game state's character index into a Look and a scene figure, then joins the two by
 * dressing the figure through wearLook.
 */
#include "game/figure/chosen_figure.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/figure/character_figure.h"
#include "game/state/game_manager.h"

namespace salon {

int chosenCharacter() {
  return GameManager::Instance().characterCounter;
}

Look* chosenLook(std::string_view what) {
  auto& looks = GameManager::Instance().looks;
  const int who = chosenCharacter();
  // The range is tested before the cast, so a negative character is reported and gives null
  // instead of wrapping to a huge index.
  if (who >= 0 && who < GameManager::kCharacters) return &looks[static_cast<std::size_t>(who)];
  eng::failOnce(std::string(what) + ": the game state has no look for character " +
                std::to_string(who));
  return nullptr;
}

eng::GameObject* showChosenFigure(const std::vector<eng::GameObject*>& figures,
                                  std::string_view what, unsigned parts) {
  eng::GameObject* figure = chosenEntry(figures, what);
  if (!figure) return nullptr;
  figure->SetActive(true);
  const auto* parts_of = figure->getComponent<CharacterFigure>();
  // A figure without a CharacterFigure, or a character without a look, is still shown and
  // returned, undressed as the scene holds it.
  if (const Look* look = parts_of ? chosenLook(what) : nullptr) wearLook(*parts_of, *look, parts);
  return figure;
}

}  // namespace salon
