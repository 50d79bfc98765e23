/*
 * Describes the dress-up room and the showcase to the engine's reflection and registers both
 * components. The load-time checks declared here are what allow Dressing to dereference its fields
 * without null tests, so removing a mark calls for a guard there.
 */
#include "game/stations/dress/dress_types.h"

#include "engine/reflect/reflect.h"
#include "game/stations/dress/dress_detail.h"
#include "game/stations/dress/dressing.h"
#include "game/stations/dress/final_scene.h"

namespace salon {

// A record used inside Dressing's Collecins, so it is described but not registered as a component.
ENG_RECORD(DressDetail, ENG_FIELD(CollectionOFITems, eng::required()))

ENG_REFLECT(Dressing, ENG_FIELD(GRid1, eng::required()), ENG_FIELD(Grid2, eng::required()),
            ENG_FIELD(BaseTrouser, eng::required()), ENG_FIELD(BaseShirt, eng::required()),
            ENG_FIELD(finalBtn, eng::required()), ENG_FIELD(FirstFinalBtn, eng::required()),
            ENG_FIELD(GRid3, eng::required()), ENG_FIELD(finalBtnCollection, eng::required()),
            ENG_FIELD(Body, eng::required()), ENG_FIELD(chosenNumber), ENG_FIELD_MIN(Collecins, 3),
            ENG_FIELD(RainBow, eng::required()),
            ENG_FIELD_MIN(CharacterCollection, Dressing::kCharacters, eng::required()),
            ENG_OP(Grid1Call), ENG_OP(GRid2Call), ENG_OP(ChangeGRids), ENG_OP(FinalScene),
            ENG_OP(CallingObjectTONOtDestroy))

ENG_REFLECT(FinalScene, ENG_FIELD(body), ENG_FIELD(FinalBtn, eng::required()), ENG_FIELD(Landing),
            ENG_FIELD(ShownAfter), ENG_OP(FinalBtnActive), ENG_OP(ForDestroying))

void registerDressTypes() {
  // Collecins needs at least three entries because GRid2Call addresses categories 0 and 2 by fixed
  // index.
  eng::registerType<Dressing>();
  // body is unmarked because start takes it from the game state, and Landing because endTwirl
  // tests it.
  eng::registerType<FinalScene>();
}

}  // namespace salon
