#pragma once
// The items of one clothing category of the dress-up room, by item index.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/reflect.h"

namespace salon {

struct DressDetail {
  std::vector<eng::GameObject*> CollectionOFITems;
};

ENG_RECORD(DressDetail, ENG_FIELD(CollectionOFITems))

}  // namespace salon
