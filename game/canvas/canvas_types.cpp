/*
 * Describes the paint-mask component to the engine's reflection system: macros list its draw
 * modes, fields and operations by name, and registerCanvasTypes then registers the component type
 * with the engine.
 */
#include "game/canvas/canvas_types.h"

#include "engine/reflect/reflect.h"
#include "game/canvas/pelsin_masking.h"

namespace salon {

// PelsinMasking::stampByMode switches on these values: Default stamps the round brush, CustomBrush
// stamps the loaded brush image, and ShapeLines moves a preview until the press is released.
ENG_ENUM(DrawMode, Default, CustomBrush, FloodFill, Pattern, ShapeLines, Eraser)

ENG_REFLECT(PelsinMasking, ENG_FIELD(enableTouch), ENG_FIELD(stopTouch),
            ENG_FIELD(isInitialAlphaZero), ENG_FIELD(paintLayerMask), ENG_FIELD(isFollowObject),
            ENG_FIELD(objectToFollow), ENG_FIELD(connectBrushStokes), ENG_FIELD(paintColor),
            ENG_FIELD(brushSize), ENG_FIELD(realTimeTexUpdate), ENG_FIELD(textureUpdateSpeed),
            ENG_FIELD(brushAlphaStrength), ENG_FIELD(drawMode), ENG_FIELD(useLockArea),
            ENG_FIELD(useMaskLayerOnly), ENG_FIELD(useThreshold), ENG_FIELD(getAreaSize),
            ENG_FIELD(canvasSizeAdjust), ENG_FIELD(customBrushes), ENG_FIELD(selectedBrush),
            ENG_FIELD(previewLineCircle), ENG_FIELD(snapLinesToGrid), ENG_FIELD(gridResolution),
            ENG_FIELD(resolutionScaler), ENG_FIELD(overrideResolution), ENG_FIELD(overrideWidth),
            ENG_FIELD(overrideHeight), ENG_OP(ClearImageWithImage), ENG_OP(ClearImageWithAlphaZero),
            ENG_OP(SetDrawModeBrush), ENG_OP(SetDrawModeShapes), ENG_OP(SetDrawModeFill),
            ENG_OP(SetDrawModePattern), ENG_OP(SetDrawModeLine), ENG_OP(SetDrawModeEraser),
            ENG_OP(SetBrushSize), ENG_OP(ReadCurrentCustomBrush))

void registerCanvasTypes() {
  // PelsinMasking is the one type registered here; DrawMode gets no registration call of its own.
  eng::registerType<PelsinMasking>();
}

}  // namespace salon
