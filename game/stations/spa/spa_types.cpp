/*
 * Describes the face spa's components to the engine's reflection, so that scene files can fill the
 * listed fields and name the listed operations. Each entry pairs a member with what the scene must
 * supply for it: a value at all, certain components, a first child, or a least number of elements.
 * A member listed alone carries no such demand. The macros take member names exactly as the
 * classes spell them, so a rename in a class has to be repeated here. registerSpaTypes then hands
 * the described types to the engine.
 */
#include "game/stations/spa/spa_types.h"

#include "engine/motion/object_animation.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/reflect.h"
#include "engine/render/sprite_renderer.h"
#include "game/canvas/pelsin_masking.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/closed_eyes.h"
#include "game/stations/spa/collider_script.h"
#include "game/stations/spa/ind_item.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/stations/spa/terynaam.h"
#include "game/tools/tool_drag.h"

namespace salon {

namespace {
// A cucumber slice: placed on contact, and wobbling on the plate while it waits to go back.
const eng::Requirement kSlice = eng::needs<IndItem, eng::Collider2D, eng::ObjectAnimation>();
}  // namespace

// Of these four, only reach may be left out by a scene without breaking a stated requirement. The
// eng::needs entries, as on openEyes, ask for an object that carries the given component, not just
// for any object.
ENG_REFLECT(ClosedEyes, ENG_FIELD(covers, eng::required()), ENG_FIELD(spots, eng::required()),
            ENG_FIELD(openEyes, eng::needs<eng::SpriteRenderer>()), ENG_FIELD(reach))

ENG_REFLECT(ColliderScript, ENG_FIELD(RelevantObj), ENG_FIELD(counter), ENG_FIELD(AudioRequired))

ENG_REFLECT(MakeUpScene, ENG_FIELD(Hairband, eng::needs<BandagePlacement>()),
            ENG_FIELD(cucumbers, eng::required()), ENG_FIELD(CumcberP, eng::required()),
            ENG_FIELD(Shower, eng::needs<ToolDrag, eng::Collider2D>(), eng::hasChild(0)),
            ENG_FIELD(Indication, eng::required()), ENG_FIELD(maskBottle, eng::required()),
            ENG_FIELD(GreenMaking, eng::needs<PelsinMasking, terynaam>()), ENG_FIELD(WaterShower),
            ENG_FIELD(FinalBTn, eng::required()), ENG_FIELD(R1, eng::needs<eng::Collider2D>()),
            ENG_FIELD(L1, eng::needs<eng::Collider2D>()), ENG_FIELD(Cucumber1, kSlice),
            ENG_FIELD(Cucumber2, kSlice), ENG_FIELD(DirtLayer, eng::required()),
            ENG_FIELD(Indication2, eng::required()), ENG_FIELD(TomatoCollection),
            ENG_FIELD_MIN(CharacterCollection, MakeUpScene::kCharacters, eng::hasChild(0)),
            ENG_FIELD(ShowerSound, eng::required()), ENG_OP(HairBandPlaced),
            ENG_OP(CucumberPlacing), ENG_OP(dirtLAyerRemoval), ENG_OP(MaskWork),
            ENG_OP(side1MaskDone), ENG_OP(AllDone))

ENG_REFLECT(terynaam, ENG_FIELD(chek1))

ENG_REFLECT(BandagePlacement, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject, eng::required()),
            ENG_FIELD(Indication, eng::required()), ENG_FIELD(ReqObj), ENG_FIELD(REqPArticle),
            ENG_FIELD(ToolSound))

ENG_REFLECT(IndItem, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject, eng::required()),
            ENG_FIELD(Indication, eng::required()), ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

void registerSpaTypes() {
  // One call for each component described above; a new component needs both its description and a
  // call here. The order of the calls differs from that of the descriptions.
  eng::registerType<MakeUpScene>();
  eng::registerType<ColliderScript>();
  eng::registerType<terynaam>();
  eng::registerType<ClosedEyes>();
  eng::registerType<IndItem>();
  eng::registerType<BandagePlacement>();
}

}  // namespace salon
