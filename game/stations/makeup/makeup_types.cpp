/*
 * Describes the fields and operations of the two makeup table components to the engine's
 * reflection, together with what each reference must carry. MakeUpScene2 uses its panels, brushes,
 * areas and their components without null tests, so a component newly fetched there needs its
 * requirement added here.
 */
#include "game/stations/makeup/makeup_types.h"

#include "engine/physics/mesh_collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/canvas/pelsin_masking.h"
#include "game/stations/makeup/make_up_scene2.h"
#include "game/stations/makeup/masking_color_completed.h"
#include "game/tools/tool_drag.h"

namespace salon {

namespace {
// A face area: painted through its collider and canvas, in its colour, watched until done.
const eng::Requirement kArea =
    eng::needs<eng::MeshCollider, eng::MeshRenderer, PelsinMasking, MaskingColorCompleted>();
}  // namespace

// The lipstick brush alone needs a SpriteRenderer, because takeFocusedPicture() swaps its sprite.
// With kTools at 3, hasChild() is given 2, the index of the last tool's palette.
// LastObjectOperated, ChosenTool, ChosemItem and Counter are left out: they are state set during
// play.
ENG_REFLECT(MakeUpScene2, ENG_FIELD(LipstickBrush, eng::needs<ToolDrag, eng::SpriteRenderer>()),
            ENG_FIELD(BlushOnBrush, eng::needs<ToolDrag>()),
            ENG_FIELD(eyelashesBrush, eng::needs<ToolDrag>()), ENG_FIELD(LipstickOnlips, kArea),
            ENG_FIELD(Grid1, eng::required()),
            ENG_FIELD(Grid2, eng::hasChild(MakeUpScene2::kTools - 1)),
            ENG_FIELD(BlushOnFace, kArea), ENG_FIELD(eyelashesEyes, kArea),
            ENG_FIELD(FinalBTn, eng::required()), ENG_FIELD(LipstickBtn), ENG_FIELD(BlushOnBtn),
            ENG_FIELD(eyelashesBtn), ENG_FIELD(Gridbtn, eng::required()),
            ENG_FIELD(LipsTickCollection, eng::required()),
            ENG_FIELD(BlushOnCollection, eng::required()),
            ENG_FIELD(eyelashesCollection, eng::required()),
            ENG_FIELD_MIN(CharacterCollection, 4, eng::required()), ENG_OP(Grid1Calling),
            ENG_OP(BtnCall), ENG_OP(MainGridCallings), ENG_OP(CAlllingNxtBTn),
            ENG_OP(CalingFinalBtn))

ENG_REFLECT(MaskingColorCompleted, ENG_FIELD(chek), ENG_FIELD(chek1), ENG_FIELD(Targeted))

void registerMakeupTypes() {
  eng::registerType<MakeUpScene2>();
  eng::registerType<MaskingColorCompleted>();
}

}  // namespace salon
