/*
 * Describes the figure components' fields to the reflection system, with list minimums and the
 * components their entries need, and registers the four types.
 */
#include "game/figure/figure_types.h"

#include "engine/reflect/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/canvas/pelsin_masking.h"
#include "game/figure/character_figure.h"
#include "game/figure/keep_look.h"
#include "game/figure/look_portraits.h"
#include "game/figure/wardrobe.h"
#include "game/state/look.h"

namespace salon {

// The minimums for Strands and FaceLayers come from Look, and their entries need the renderers
// that figure_look.cpp fetches and uses without a null test. Clothes is not required, since
// wearWardrobe returns early without it, and a colour absent from HairColours is caught when it is
// looked up.
ENG_REFLECT(CharacterFigure,
            ENG_FIELD_MIN(Strands, Look::kStrands, eng::needs<eng::SpriteRenderer>()),
            ENG_FIELD(HairColours), ENG_FIELD(Shirt, eng::required()),
            ENG_FIELD(Trousers, eng::required()), ENG_FIELD(Clothes),
            ENG_FIELD(HairFront, eng::required()), ENG_FIELD(Hairband, eng::required()),
            ENG_FIELD_MIN(FaceLayers, Look::kFaceLayers, eng::needs<eng::MeshRenderer>()))

ENG_REFLECT(KeepLook, ENG_FIELD_MIN(Figures, 4, eng::needs<CharacterFigure>()), ENG_FIELD(KeepHair),
            ENG_FIELD(HairbandShown, eng::required()),
            ENG_FIELD(FaceCanvases, eng::needs<PelsinMasking, eng::MeshRenderer>()))

ENG_REFLECT(Wardrobe, ENG_FIELD(Categories, eng::required()), ENG_FIELD(BaseShirt, eng::required()),
            ENG_FIELD(BaseTrousers, eng::required()))

ENG_REFLECT(LookPortraits, ENG_FIELD_MIN(Figures, 4, eng::needs<CharacterFigure>()),
            ENG_FIELD(Stage, eng::required()),
            ENG_FIELD_MIN(Portraits, 4, eng::needs<eng::Image>()))

void registerFigureTypes() {
  // These are the four types described above; a component added there needs a line here too.
  eng::registerType<LookPortraits>();
  eng::registerType<Wardrobe>();
  eng::registerType<CharacterFigure>();
  eng::registerType<KeepLook>();
}

}  // namespace salon
