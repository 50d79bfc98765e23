#include "game/figure/chosen_figure.h"

#include "engine/core/game_object.h"
#include "game/state/game_manager.h"

namespace salon {

int chosenCharacter() {
  return GameManager::Instance().characterCounter;
}

eng::GameObject* showChosenFigure(const std::vector<eng::GameObject*>& figures,
                                  std::string_view what) {
  eng::GameObject* figure = chosenEntry(figures, what);
  if (figure) figure->SetActive(true);
  return figure;
}

}  // namespace salon
