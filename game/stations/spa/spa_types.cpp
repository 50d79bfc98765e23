#include "game/stations/spa/spa_types.h"

#include "engine/reflect/reflect.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/closed_eyes.h"
#include "game/stations/spa/collider_script.h"
#include "game/stations/spa/ind_item.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/stations/spa/terynaam.h"

namespace salon {

ENG_REFLECT(ClosedEyes, ENG_FIELD(covers), ENG_FIELD(spots), ENG_FIELD(openEyes), ENG_FIELD(reach))

ENG_REFLECT(ColliderScript, ENG_FIELD(RelevantObj), ENG_FIELD(counter), ENG_FIELD(AudioRequired))

ENG_REFLECT(MakeUpScene, ENG_FIELD(Hairband), ENG_FIELD(cucumbers), ENG_FIELD(CumcberP),
            ENG_FIELD(Shower), ENG_FIELD(Indication), ENG_FIELD(maskBottle), ENG_FIELD(GreenMaking),
            ENG_FIELD(WaterShower), ENG_FIELD(FinalBTn), ENG_FIELD(R1), ENG_FIELD(L1),
            ENG_FIELD(Cucumber1), ENG_FIELD(Cucumber2), ENG_FIELD(DirtLayer),
            ENG_FIELD(Indication2), ENG_FIELD(TomatoCollection),
            ENG_FIELD_MIN(CharacterCollection, MakeUpScene::kCharacters), ENG_FIELD(ShowerSound),
            ENG_OP(HairBandPlaced), ENG_OP(CucumberPlacing), ENG_OP(dirtLAyerRemoval),
            ENG_OP(MaskWork), ENG_OP(side1MaskDone), ENG_OP(AllDone))

ENG_REFLECT(terynaam, ENG_FIELD(chek1))

ENG_REFLECT(BandagePlacement, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(ReqObj), ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

ENG_REFLECT(IndItem, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

void registerSpaTypes() {
  eng::registerType<MakeUpScene>();
  eng::registerType<ColliderScript>();
  eng::registerType<terynaam>();
  eng::registerType<ClosedEyes>();
  eng::registerType<IndItem>();
  eng::registerType<BandagePlacement>();
}

}  // namespace salon
