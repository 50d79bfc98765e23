/*
 * Describes the salon's components to the engine's reflection and registers them for scene files.
 * The needs, required and minimum-count notes state what a scene must supply, and the components
 * rely on them when they use references without a null test. A field that is used that way
 * therefore needs its note here.
 */
#include "game/stations/hair/hair_types.h"

#include "engine/motion/object_animation.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/reflect.h"
#include "engine/render/sprite_renderer.h"
#include "game/stations/hair/bubles_controller.h"
#include "game/stations/hair/hair_controller.h"
#include "game/stations/hair/hair_guide.h"
#include "game/stations/hair/hair_particle.h"
#include "game/stations/hair/movement_of_hair.h"
#include "game/stations/hair/paticle_controller.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"

namespace salon {

// Gama is the only entry, and the object's own SpriteRenderer is not demanded here, so update()
// checks for it at run time; HairParticle and PaticleController do the same for their
// ParticleEffect. Further down, ChoosenBtn has no note because it may be null before the first
// press. Buubles needs at least one entry since place() indexes the pool without a size check, and
// the two character lists need kCharacters entries.
ENG_REFLECT(BublesController, ENG_FIELD(Gama))

ENG_REFLECT(HairController, ENG_FIELD(AllHairs, eng::needs<MovementOFHair, eng::SpriteRenderer>()),
            ENG_FIELD(AllSoapLayer, eng::needs<BublesController>()),
            ENG_FIELD(AllBTnCollection, eng::needs<eng::ObjectAnimation>()),
            ENG_FIELD_MIN(CharacterCollection, HairController::kCharacters, eng::required()),
            ENG_FIELD(DryerParticles, eng::required()), ENG_FIELD(HairPArticles, eng::required()),
            ENG_FIELD(ShowerTool, eng::needs<Shower>()),
            ENG_FIELD(BubblesSoap, eng::needs<ShowBubbles>()), ENG_FIELD(ChoosenBtn),
            ENG_FIELD_MIN(SpriteCollection, HairController::kCharacters, eng::required()),
            ENG_OP(SoapLayerCalled), ENG_OP(RemoveSoap), ENG_OP(HairDryerCall), ENG_OP(HairCombing),
            ENG_OP(HairCutting), ENG_OP(HairOliing), ENG_OP(HairColorCalls), ENG_OP(TaskPs),
            ENG_OP(BtnScalignAndAniamtion))

ENG_REFLECT(HairGuide, ENG_FIELD(Controller, eng::required()), ENG_FIELD(Swatches, eng::required()),
            ENG_FIELD(HairArea, eng::needs<eng::Collider2D>()),
            ENG_FIELD(ToolHint, eng::required()), ENG_FIELD(HairHint, eng::required()),
            ENG_FIELD(Next, eng::required()), ENG_FIELD(Answer, eng::required()),
            ENG_FIELD(Seconds))

ENG_REFLECT(HairParticle, ENG_FIELD(HAir, eng::needs<eng::Collider2D>()))

ENG_REFLECT(MovementOFHair, ENG_FIELD(CombingWorking), ENG_FIELD(DryerWorking),
            ENG_FIELD(ScalingWorking), ENG_FIELD(CuttingWorking), ENG_FIELD(SoapRemoval),
            ENG_FIELD(Coloring), ENG_FIELD(ColorNumber), ENG_FIELD(MinimumY), ENG_FIELD(MaximumY),
            ENG_FIELD(PresentSCale), ENG_FIELD(PrePosition), ENG_FIELD(CollectionofHairsSprite))

ENG_REFLECT(PaticleController)

ENG_REFLECT(ShowBubbles, ENG_FIELD_MIN(Buubles, 1, eng::needs<eng::SpriteRenderer>()),
            ENG_FIELD(HAirs, eng::needs<eng::SpriteRenderer>()),
            ENG_FIELD(GeneratingBubbles, eng::needs<eng::SpriteRenderer>()), ENG_FIELD(Alpha),
            ENG_OP(removeAllObjects))

ENG_REFLECT(Shower, ENG_FIELD(AllowShower), ENG_FIELD(ShowerP, eng::required()))

void registerHairTypes() {
  // The eight types reflected above are the eight registered here; a new component of the station
  // needs both a description and a line in this list.
  eng::registerType<HairController>();
  eng::registerType<MovementOFHair>();
  eng::registerType<ShowBubbles>();
  eng::registerType<BublesController>();
  eng::registerType<Shower>();
  eng::registerType<HairGuide>();
  eng::registerType<HairParticle>();
  eng::registerType<PaticleController>();
}

}  // namespace salon
