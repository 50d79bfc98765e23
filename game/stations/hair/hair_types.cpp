#include "game/stations/hair/hair_types.h"

#include "engine/reflect/reflect.h"
#include "game/stations/hair/bubles_controller.h"
#include "game/stations/hair/hair_controller.h"
#include "game/stations/hair/hair_particle.h"
#include "game/stations/hair/movement_of_hair.h"
#include "game/stations/hair/paticle_controller.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"

namespace salon {

ENG_REFLECT(BublesController, ENG_FIELD(Gama))

ENG_REFLECT(HairController, ENG_FIELD(AllHairs), ENG_FIELD(AllSoapLayer),
            ENG_FIELD(AllBTnCollection), ENG_FIELD(CharacterCollection), ENG_FIELD(DryerParticles),
            ENG_FIELD(HairPArticles), ENG_FIELD(ShowerTool), ENG_FIELD(BubblesSoap),
            ENG_FIELD(ChoosenBtn), ENG_FIELD(SpriteCollection), ENG_OP(SoapLayerCalled),
            ENG_OP(RemoveSoap), ENG_OP(HairDryerCall), ENG_OP(HairCombing), ENG_OP(HairCutting),
            ENG_OP(HairOliing), ENG_OP(HairColorCalls), ENG_OP(TaskPs),
            ENG_OP(BtnScalignAndAniamtion))

ENG_REFLECT(HairParticle, ENG_FIELD(HAir))

ENG_REFLECT(MovementOFHair, ENG_FIELD(CombingWorking), ENG_FIELD(DryerWorking),
            ENG_FIELD(ScalingWorking), ENG_FIELD(CuttingWorking), ENG_FIELD(SoapRemoval),
            ENG_FIELD(Coloring), ENG_FIELD(ColorNumber), ENG_FIELD(MinimumY), ENG_FIELD(MaximumY),
            ENG_FIELD(PresentSCale), ENG_FIELD(PrePosition), ENG_FIELD(CollectionofHairsSprite))

ENG_REFLECT(PaticleController)

ENG_REFLECT(ShowBubbles, ENG_FIELD(Buubles), ENG_FIELD(HAirs), ENG_FIELD(GeneratingBubbles),
            ENG_FIELD(Alpha), ENG_OP(removeAllObjects))

ENG_REFLECT(Shower, ENG_FIELD(AllowShower), ENG_FIELD(ShowerP))

void registerHairTypes() {
  eng::registerType<HairController>();
  eng::registerType<MovementOFHair>();
  eng::registerType<ShowBubbles>();
  eng::registerType<BublesController>();
  eng::registerType<Shower>();
  eng::registerType<HairParticle>();
  eng::registerType<PaticleController>();
}

}  // namespace salon
