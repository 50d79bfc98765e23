#pragma once
// The items of one clothing category of the dress-up room, by item index.

#include <vector>

#include "engine/core/game_object.h"

namespace salon {

struct DressDetail {
  std::vector<eng::GameObject*> CollectionOFITems;
};

}  // namespace salon
