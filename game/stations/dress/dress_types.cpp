#include "game/stations/dress/dress_types.h"

#include "engine/reflect/reflect.h"
#include "game/stations/dress/dress_detail.h"
#include "game/stations/dress/dressing.h"
#include "game/stations/dress/final_scene.h"

namespace salon {

ENG_RECORD(DressDetail, ENG_FIELD(CollectionOFITems))

ENG_REFLECT(Dressing, ENG_FIELD(GRid1), ENG_FIELD(Grid2), ENG_FIELD(BaseTrouser),
            ENG_FIELD(BaseShirt), ENG_FIELD(finalBtn), ENG_FIELD(FirstFinalBtn), ENG_FIELD(GRid3),
            ENG_FIELD(finalBtnCollection), ENG_FIELD(Body), ENG_FIELD(chosenNumber),
            ENG_FIELD_MIN(Collecins, 3), ENG_FIELD(RainBow),
            ENG_FIELD_MIN(CharacterCollection, Dressing::kCharacters), ENG_OP(Grid1Call),
            ENG_OP(GRid2Call), ENG_OP(ChangeGRids), ENG_OP(FinalScene),
            ENG_OP(CallingObjectTONOtDestroy))

ENG_REFLECT(FinalScene, ENG_FIELD(body), ENG_FIELD(FinalBtn), ENG_OP(FinalBtnActive),
            ENG_OP(ForDestroying))

void registerDressTypes() {
  eng::registerType<Dressing>();
  eng::registerType<FinalScene>();
}

}  // namespace salon
