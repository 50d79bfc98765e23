#include "game/stations/makeup/makeup_types.h"

#include "engine/reflect/reflect.h"
#include "game/stations/makeup/make_up_scene2.h"
#include "game/stations/makeup/masking_color_completed.h"

namespace salon {

ENG_REFLECT(MakeUpScene2, ENG_FIELD(LipstickBrush), ENG_FIELD(BlushOnBrush),
            ENG_FIELD(eyelashesBrush), ENG_FIELD(LipstickOnlips), ENG_FIELD(Grid1),
            ENG_FIELD(Grid2), ENG_FIELD(BlushOnFace), ENG_FIELD(eyelashesEyes), ENG_FIELD(FinalBTn),
            ENG_FIELD(LipstickBtn), ENG_FIELD(BlushOnBtn), ENG_FIELD(eyelashesBtn),
            ENG_FIELD(Gridbtn), ENG_FIELD(LipsTickCollection), ENG_FIELD(BlushOnCollection),
            ENG_FIELD(eyelashesCollection), ENG_FIELD_MIN(CharacterCollection, 4),
            ENG_OP(Grid1Calling), ENG_OP(BtnCall), ENG_OP(MainGridCallings), ENG_OP(CAlllingNxtBTn),
            ENG_OP(CalingFinalBtn))

ENG_REFLECT(MaskingColorCompleted, ENG_FIELD(chek), ENG_FIELD(chek1), ENG_FIELD(Targeted))

void registerMakeupTypes() {
  eng::registerType<MakeUpScene2>();
  eng::registerType<MaskingColorCompleted>();
}

}  // namespace salon
