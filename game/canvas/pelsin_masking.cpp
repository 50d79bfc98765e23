/*
 * Turns mouse or touch input into brush stamps on a pixel buffer in memory and copies what changed
 * into the texture shown on the canvas mesh. onCreate looks up scene objects, corrects bad
 * settings, then sizes the buffers. On each update, castRay converts a pointer position to a
 * texture pixel, stampByMode and joinByMode paint through raster_, and uploadChanges copies
 * raster_'s changed rectangle to drawingTexture. The raster works on the buffers held here, so
 * reallocating them or replacing the clearing image must be followed by raster_.reset, and direct
 * writes to pixels by wholeBufferChanged.
 */
#include "game/canvas/pelsin_masking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/physics/mesh_collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

// Sections: event, lifecycle, set-up, clearing and export, stamps, per-frame step and input
// paths, line preview, setters, scene access.

namespace salon {
namespace {

// The preview line and its markers are moved to this far point to take them out of view; they are
// not disabled or destroyed.
constexpr glm::vec3 kPark{99999.0f, 99999.0f, 99999.0f};

// Toward zero, as the canvas always converts; held at int's ends instead of undefined.
int truncate(float v) {
  return eng::truncateToInt(v);
}

// Whether the mesh's texture coordinates are one flat sheet over its x and y, the same affine
// map at every vertex (a quad's are). On such a mesh the straight line joining two stamps of a
// stroke runs over the mesh itself; only a mesh whose picture wraps or has seams can send it
// across the texture where the finger never was.
bool uvIsOneSheet(const eng::Mesh& mesh) {
  const auto& v = mesh.vertices;
  const auto& uv = mesh.uv;
  // With too few vertices, or without one coordinate per vertex, there is nothing to test, and the
  // true result keeps the caller from warning.
  if (v.size() < 3 || uv.size() != v.size()) return true;
  // Vertex 0 is the fixed origin; the loops look for two more vertices that form a triangle with
  // some area in x and y.
  for (std::size_t j = 1; j < v.size(); ++j)
    for (std::size_t k = j + 1; k < v.size(); ++k) {
      const glm::vec2 a = glm::vec2(v[j]) - glm::vec2(v[0]), b = glm::vec2(v[k]) - glm::vec2(v[0]);
      const float det = a.x * b.y - a.y * b.x;
      // det is |a| |b| times the sine of the angle between them, so the limit does not depend on
      // the mesh's scale. A repeated vertex gives 0 > 0 and is skipped, and the negated comparison
      // skips NaN as well.
      if (!(std::abs(det) > 1e-6f * glm::length(a) * glm::length(b))) continue;
      // uv(p) = uv0 + du * s + dv * t, where p - v0 = a * s + b * t.
      const glm::vec2 du = uv[j] - uv[0], dv = uv[k] - uv[0];
      // Solves for s and t by Cramer's rule. On a unit quad with a = (1, 0) and b = (0, 1), det is
      // 1, and the corner (1, 1) gives s = 1 and t = 1, so its coordinate must be uv0 + du + dv
      // within 1e-4.
      for (std::size_t i = 0; i < v.size(); ++i) {
        const glm::vec2 d = glm::vec2(v[i]) - glm::vec2(v[0]);
        const float s = (d.x * b.y - d.y * b.x) / det, t = (a.x * d.y - a.y * d.x) / det;
        if (glm::length(uv[0] + du * s + dv * t - uv[i]) > 1e-4f) return false;
      }
      // Three points that are not on one line fix an affine map completely, so the first usable
      // pair decides and no other pair needs a try.
      return true;
    }
  return true;  // no area: nothing for a stroke to cross
}

}  // namespace

// ---- Event ------------------------------------------------------------------------------------

bool AlphaChangeEvent::empty() const {
  // Entries marked as dropped still count until the outermost raise has removed them.
  return subscribers_.empty();
}

// Duplicates are not merged: the same owner and handler added twice is called twice per report and
// needs two removes.
void AlphaChangeEvent::add(const void* owner, Key handler, onAlphaChange call) {
  subscribers_.push_back({owner, handler, std::move(call), false});
}

// Removes the first live match and leaves later duplicates in place; without a match nothing
// happens.
void AlphaChangeEvent::remove(const void* owner, const Key& handler) {
  for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) {
    // Skipping entries already dropped lets a second remove during one report reach the next
    // duplicate instead of marking the same entry again.
    if (it->dropped || it->owner != owner || it->handler != handler) continue;
    // Erasing during a report would shift the entries that raise is walking by index, so one would
    // be skipped and the last index would run past the end.
    if (raising_ > 0)
      it->dropped = true;  // still called in this report; gone from the next
    else
      subscribers_.erase(it);
    return;
  }
}

// A handler may add, remove or raise again while this runs. raising_ counts the nested reports.
void AlphaChangeEvent::raise(float precentage) {
  ++raising_;
  const std::size_t count = subscribers_.size();  // later subscribers wait for the next report
  for (std::size_t k = 0; k < count; ++k) subscribers_[k].call(precentage);
  // Only the outermost report erases the dropped entries. A nested one brings raising_ from 2 to 1
  // and leaves them, because the outer loop still relies on its indices and count.
  if (--raising_ == 0) std::erase_if(subscribers_, [](const Subscription& s) { return s.dropped; });
}

// ---- Lifecycle --------------------------------------------------------------------------------

PelsinMasking::PelsinMasking() = default;
PelsinMasking::~PelsinMasking() = default;

// Takes ownership and releases the previous raycaster. castRay calls through this pointer whenever
// there is a camera, so it must be set before painting starts.
void PelsinMasking::setRaycaster(std::unique_ptr<CanvasRaycaster> raycaster) {
  raycaster_ = std::move(raycaster);
}

// The order matters: the validation checks the camera and renderer found here, and it corrects the
// scaler and brush size that InitializeEverything then multiplies and divides by.
void PelsinMasking::onCreate() {
  cam = eng::Camera::main();
  myRenderer = getComponent<eng::MeshRenderer>();
  eng::GameObject* events = eng::Runtime::current().find("EventSystem");
  eventSystem = events ? events->getComponent<eng::EventSystem>() : nullptr;
  if (!eventSystem)
    eng::logError(
        "The scene has no \"EventSystem\" object: the canvas cannot tell a press on the UI from "
        "painting, UI will have problems",
        &gameObject());
  StartupValidation();
  InitializeEverything();
}

// The buffers are emptied before the raster is reset, because reset compares the size of pixels
// with the size it is given: 0 bytes match 0 x 0, while a full buffer would log an error.
void PelsinMasking::onDestroy() {
  drawingTexture.reset();
  lockMaskPixels = {};
  clearPixels = {};
  pixels = {};
  raster_.reset(0, 0);
}

// ---- Set-up -----------------------------------------------------------------------------------

void PelsinMasking::StartupValidation() {
  if (!cam)
    eng::logError(
        "No main camera found: exactly one active camera must be marked as the main camera",
        &gameObject());
  if (!material() || !material()->hasTexture(targetTexture))
    eng::logError("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'",
                  &gameObject());
  if (getAreaSize && (!useThreshold || !useMaskLayerOnly))
    eng::logWarning(
        "getAreaSize is enabled, but both useThreshold or useMaskLayerOnly are not enabled, "
        "getAreaSize might not work",
        &gameObject());
  if (paintLayerMask == 0)
    eng::logWarning(
        "paintLayerMask is set to 'nothing', assign same layer where the drawing canvas is",
        &gameObject());
  // Sizes are divided by the scaler and brush sizes squared: values no canvas can use would
  // make them undefined.
  if (!(resolutionScaler > 0.0f) || !std::isfinite(resolutionScaler)) {
    eng::logWarning("Invalid resolutionScaler:" + std::to_string(resolutionScaler) +
                        ", setting resolutionScaler to default (1)",
                    &gameObject());
    resolutionScaler = 1.0f;
  }
  // Zero stays allowed: brushSizeX1 is then 0, the raster builds no spans and the round stamp
  // paints nothing. SetBrushSize, in contrast, starts at 1.
  if (brushSize < 0 || brushSize > kMaxBrushSize) {
    eng::logWarning("Invalid brushSize:" + std::to_string(brushSize) + ", clamping to 0.." +
                        std::to_string(kMaxBrushSize),
                    &gameObject());
    brushSize = std::clamp(brushSize, 0, kMaxBrushSize);
  }
  if (!overrideResolution) return;
  // The cast turns a negative value into a huge one, so a single comparison covers both ends. This
  // limit is wider than the one in provisionalSize: 5000 passes here and is later clamped to 4096,
  // while a rejected value becomes 1 and later 4.
  if (static_cast<unsigned>(overrideWidth) > 8192u) {
    eng::logWarning("Invalid overrideWidth:" + std::to_string(overrideWidth), &gameObject());
    overrideWidth = 1;
  }
  if (static_cast<unsigned>(overrideHeight) > 8192u) {
    eng::logWarning("Invalid overrideHeight:" + std::to_string(overrideHeight), &gameObject());
    overrideHeight = 1;
  }
  // An overridden size does not use the scaler, but the preview widths and GetCanvasAsTexture
  // still divide by it; at 1 they match the buffer's own pixels.
  if (resolutionScaler != 1.0f) {
    eng::logWarning(
        "Cannot use resolutionScaler with OverrideResolution, setting resolutionScaler to "
        "default (1)");
    resolutionScaler = 1.0f;
  }
}

// Builds or rebuilds the whole canvas state; SetCanvasImage runs it again for a new picture. Later
// steps depend on the final texture size, so they come after makeTextureAndBuffers.
void PelsinMasking::InitializeEverything() {
  setUpPreview();
  // These numbers drive the raster's disc scan and must follow brushSize together: a brush size of
  // 10 gives 20, 100 and 400.
  brushSizeX1 = brushSize * 2;
  brushSizeXbrushSize = brushSize * brushSize;
  brushSizeX4 = brushSizeXbrushSize * 4;
  UpdateLineModePreviewObjects();

  canvasSizeAdjust *= scaleAdjust * (static_cast<float>(eng::Screen::height()) * 0.0020833334f);
  // One slot per finger id, holding the current and previous pixel of that finger's stroke;
  // TouchPaint indexes both lists by fingerId.
  pixelUVs.assign(kFingerSlots, glm::vec2(0.0f));
  pixelUVOlds.assign(kFingerSlots, glm::vec2(0.0f));
  const auto* filter = getComponent<eng::MeshFilter>();
  if (connectBrushStokes && filter && filter->mesh && !uvIsOneSheet(*filter->mesh))
    eng::logWarning(
        "Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh "
        "borders wrapping");
  if (!getComponent<eng::MeshCollider>())
    eng::logError("The canvas has no MeshCollider: the pointer ray cannot hit it");
  if (!filter || !filter->mesh)
    eng::logWarning("The canvas has no MeshFilter or no mesh in it: it will not be visible");

  // This size comes from the override or the screen, and a picture already in the material's slot
  // replaces it in the next call.
  provisionalSize();
  makeTextureAndBuffers();
  // Must follow makeTextureAndBuffers: allocateBuffers empties the lock mask, and pixels has its
  // final size only then.
  if (useLockArea) lockMaskPixels.assign(pixels.size(), 0);
  // The raster checks the buffer's size and takes its copy of the clearing image's alphas here, so
  // pixels and clearPixels must be complete by now. Without this call a new blank canvas would
  // have no paintable area.
  raster_.reset(texWidth, texHeight);
  // Integer division, taken from the width and used for both axes. A width of 1024 at a resolution
  // of 10 gives cells of 102 pixels, and SnapToGrid then sends 250 to 204.
  gridSize = gridResolution == 0 ? 0 : texWidth / gridResolution;
  // Needs the final canvas size, because the brush's far-edge positions are computed from it.
  if (drawMode == DrawMode::CustomBrush) ReadCurrentCustomBrush();
  // Gives pixels its first contents and uploads them. Zeroing the alphas has to come second, or
  // this clear would write them back.
  ClearImage(false);
  if (isInitialAlphaZero) ClearImageWithAlphaZero();
}

// The markers belong to the line preview, so without a LineRenderer none are created.
void PelsinMasking::setUpPreview() {
  lineRenderer = getComponent<eng::LineRenderer>();
  if (!lineRenderer) return;
  lineRenderer->setPosition(0, kPark);
  lineRenderer->setPosition(1, kPark);
  if (previewLineCircle) {
    // Existing markers are reused, so initialising again does not leave extra copies in the scene.
    if (!previewLineCircleStart) previewLineCircleStart = &eng::instantiate(*previewLineCircle);
    if (!previewLineCircleEnd) previewLineCircleEnd = &eng::instantiate(*previewLineCircle);
    previewLineCircleStart->transform().setPosition(kPark);
    previewLineCircleEnd->transform().setPosition(kPark);
  }
  UpdateLineModePreviewObjects();
}

// Sets texWidth and texHeight for a canvas without a picture. The overridden size is held within
// 4..4096, the one from the screen within 0..kMaxSide.
void PelsinMasking::provisionalSize() {
  if (overrideResolution) {
    if (overrideHeight < 0 || overrideHeight > 4096 || static_cast<unsigned>(overrideWidth) > 4096u)
      eng::logError("overrideWidth or overrideWidth is invalid - clamping to 4 or 4096");
    texWidth = std::clamp(overrideWidth, 4, 4096);
    texHeight = std::clamp(overrideHeight, 4, 4096);
    return;
  }
  // For example, a scaler of 0.5 on a screen 1920 wide with no adjustment gives 960.
  texWidth =
      truncate(resolutionScaler * static_cast<float>(eng::Screen::width()) + canvasSizeAdjust.x);
  texHeight =
      truncate(resolutionScaler * static_cast<float>(eng::Screen::height()) + canvasSizeAdjust.y);
  if (texWidth < 0 || texHeight < 0 || texWidth > kMaxSide || texHeight > kMaxSide) {
    eng::logError("Canvas size " + std::to_string(texWidth) + " x " + std::to_string(texHeight) +
                      " from the screen is invalid - clamping to 0 or " + std::to_string(kMaxSide),
                  &gameObject());
    texWidth = std::clamp(texWidth, 0, kMaxSide);
    texHeight = std::clamp(texHeight, 0, kMaxSide);
  }
}

// Two paths: a picture in the material's slot sets the size and becomes the clearing image;
// otherwise the canvas is blank with the size already chosen. In both, drawingTexture ends up in
// the slot and pixels is still all zero until ClearImage fills it.
void PelsinMasking::makeTextureAndBuffers() {
  eng::Material* mat = material();
  const std::shared_ptr<eng::Texture> image = mat ? mat->getTexture(targetTexture) : nullptr;
  // usingClearingImage is not set back here, so a canvas that once had a picture takes this path
  // again; with an empty slot its size then becomes 0 x 0.
  if (image || usingClearingImage) {
    usingClearingImage = true;
    if (overrideResolution)
      eng::logWarning(
          "overrideResolution is not used, when canvas texture is assiged to material, we need "
          "to use the texture size");
    texWidth = image ? image->width() : 0;
    texHeight = image ? image->height() : 0;
    allocateBuffers();
    // The old canvas texture stays alive while the slot holds it, so a re-initialisation
    // without a new image reads what that texture shows.
    drawingTexture = newTexture(texWidth, texHeight);
    // Has to run before the slot is given drawingTexture, since it reads the picture from that
    // slot. It also needs the new size of pixels to compare the picture against.
    ReadClearingImage();
    if (mat) mat->setTexture(targetTexture, drawingTexture);
    return;
  }
  drawingTexture = newTexture(texWidth, texHeight);
  if (mat) mat->setTexture(targetTexture, drawingTexture);
  allocateBuffers();
  // A blank canvas's clearing image is its clear colour, so that reveals, restores and erasing
  // with the image have something to read.
  clearPixels.resize(pixels.size());
  // Copies the colour as four raw bytes, which relies on Color32 being laid out as R, G, B, A like
  // the buffer.
  for (std::size_t k = 0; k < clearPixels.size(); k += 4)
    std::memcpy(&clearPixels[k], &clearColor, 4);
}

// Zeroes pixels at the current size, counting a negative side as 0, and empties the clearing image
// and lock mask. The caller refills those it needs and then resets the raster.
void PelsinMasking::allocateBuffers() {
  pixels.assign(static_cast<std::size_t>(std::max(texWidth, 0)) *
                    static_cast<std::size_t>(std::max(texHeight, 0)) * 4,
                0);
  clearPixels.clear();
  lockMaskPixels.clear();
}

// Takes the clearing image from whatever the material's slot holds at this moment and shows it in
// drawingTexture. The closing reset refreshes the raster's own copy of the alphas, which reveals
// read.
void PelsinMasking::ReadClearingImage() {
  eng::Material* mat = material();
  const std::shared_ptr<eng::Texture> image = mat ? mat->getTexture(targetTexture) : nullptr;
  if (image && image->byteSize() == pixels.size())
    clearPixels = image->pixels();
  else
    clearPixels.assign(pixels.size(), 0);  // no image of the canvas's size: transparent
  if (drawingTexture) drawingTexture->loadRaw(clearPixels);
  raster_.reset(texWidth, texHeight);
}

// Null when the object has no renderer; callers have to check.
eng::Material* PelsinMasking::material() const {
  return myRenderer ? &myRenderer->material() : nullptr;
}

// Clamping keeps the edge pixels from being filtered together with those of the opposite edge.
std::shared_ptr<eng::Texture> PelsinMasking::newTexture(int width, int height) const {
  auto t = std::make_shared<eng::Texture>(width, height);
  t->filterMode = filterMode;
  t->wrapMode = eng::WrapMode::Clamp;
  return t;
}

// One byte per pixel in buffer order, the form that SetAlphaPlane takes back.
std::vector<std::uint8_t> PelsinMasking::alphaPlane() const {
  std::vector<std::uint8_t> alpha(pixels.size() / 4);
  for (std::size_t k = 0; k < alpha.size(); ++k) alpha[k] = pixels[k * 4 + 3];
  return alpha;
}

// Replaces the alphas and keeps the colours. A plane of the wrong size, or an empty one, is logged
// and changes nothing.
bool PelsinMasking::SetAlphaPlane(std::span<const std::uint8_t> alpha) {
  if (alpha.size() * 4 != pixels.size() || alpha.empty()) {
    eng::logError("PelsinMasking: " + std::to_string(alpha.size()) + " alpha bytes for a " +
                      std::to_string(texWidth) + " x " + std::to_string(texHeight) + " canvas",
                  &gameObject());
    return false;
  }
  for (std::size_t k = 0; k < alpha.size(); ++k) pixels[k * 4 + 3] = alpha[k];
  // The loop above writes past the raster, so its count of transparent pixels must be taken afresh
  // or coverage would be wrong. This also marks the whole canvas for the upload below.
  raster_.wholeBufferChanged();
  uploadChanges();
  return true;
}

// Copies the rectangle row by row from pixels into the texture. With a canvas 100 wide, {10, 20,
// 15, 22} starts at byte (20 * 100 + 10) * 4 = 8040, copies 20 bytes from each of two rows and
// marks {10, 20, 5, 2}, since markDirty takes a width and height, not a far corner.
void PelsinMasking::show(const PixelRect& rect) {
  // One offset serves both sides of the copy, so a texture of another byte size must not be
  // written.
  if (!drawingTexture || drawingTexture->byteSize() != pixels.size()) return;
  const auto rowBytes = static_cast<std::size_t>(rect.width()) * 4;
  for (int y = rect.y0; y < rect.y1; ++y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texWidth) +
                            static_cast<std::size_t>(rect.x0)) *
                           4;
    std::memcpy(drawingTexture->data() + at, pixels.data() + at, rowBytes);
  }
  drawingTexture->markDirty({rect.x0, rect.y0, rect.width(), rect.height()});
}

// Loads the selected brush for stampCustom. If the selection is out of range or holds no texture,
// the brush loaded before stays in use. Call it again when selectedBrush or the canvas size
// changes.
void PelsinMasking::ReadCurrentCustomBrush() {
  if (selectedBrush < 0 || selectedBrush >= static_cast<int>(customBrushes.size())) {
    eng::logError("ReadCurrentCustomBrush: selectedBrush " + std::to_string(selectedBrush) +
                      " is outside customBrushes (" + std::to_string(customBrushes.size()) + ")",
                  &gameObject());
    return;
  }
  const auto& brush = customBrushes[static_cast<std::size_t>(selectedBrush)];
  if (!brush) {
    eng::logError("ReadCurrentCustomBrush: customBrushes[" + std::to_string(selectedBrush) +
                      "] holds no texture",
                  &gameObject());
    return;
  }
  customBrushWidth = brush->width();
  customBrushHeight = brush->height();
  customBrushBytes = brush->pixels();
  // Rounds down for odd widths: 7 gives 3.
  customBrushWidthHalf = truncate(static_cast<float>(customBrushWidth) * 0.5f);
  // Where a stamp reaching the far edges is placed. Both go negative for a brush larger than the
  // canvas, and the raster then cuts the stamp at the edges.
  texWidthMinusCustomBrushWidth = texWidth - customBrushWidth;
  texHeightMinusCustomBrushHeight = texHeight - customBrushHeight;
}

// ---- Clearing and export ----------------------------------------------------------------------

void PelsinMasking::ClearImage() {
  ClearImage(false);
}

// Restores the clearing image where there is one, else fills with clearColor. The parameter has no
// effect.
void PelsinMasking::ClearImage(bool /*updateUndoBuffer*/) {
  if (usingClearingImage) {
    ClearImageWithImage();
    return;
  }
  raster_.fill(clearColor);
  UpdateTexture();
}

// If the clearing image does not match the canvas size, the raster logs this and leaves the pixels
// as they are.
void PelsinMasking::ClearImageWithImage() {
  raster_.restoreImage();
  uploadChanges();
}

// The colours stay in the buffer, so raising the alphas later brings the picture back.
void PelsinMasking::ClearImageWithAlphaZero() {
  raster_.clearAlpha();
  uploadChanges();
}

// Also withdraws the pending request, so update does not upload again until something new is
// painted.
void PelsinMasking::UpdateTexture() {
  textureNeedsUpdate = false;
  uploadChanges();
}

// Taking the rectangle also resets it, so the next upload covers just what is painted after this
// one.
void PelsinMasking::uploadChanges() {
  const PixelRect changed = raster_.takeDirty();
  if (!changed.empty()) show(changed);
}

// The picture must be in the slot first, because InitializeEverything reads it from there. The
// buffers are rebuilt, so the painting so far is lost.
void PelsinMasking::SetCanvasImage(std::shared_ptr<eng::Texture> image) {
  if (eng::Material* mat = material()) mat->setTexture(targetTexture, std::move(image));
  InitializeEverything();
}

// With a resolutionScaler other than 1 the texture's size differs from the buffer's: it gets
// the buffer's top-left part that fits.
std::shared_ptr<eng::Texture> PelsinMasking::GetCanvasAsTexture() {
  // A canvas 512 wide with a scaler of 0.5 gives a texture 1024 wide, whose right half stays
  // transparent; a scaler of 2 gives 256 and cuts the rest. StartupValidation keeps the divisor
  // above zero.
  const int w = std::min(truncate(static_cast<float>(texWidth) / resolutionScaler), kMaxSide);
  const int h = std::min(truncate(static_cast<float>(texHeight) / resolutionScaler), kMaxSide);
  auto out = std::make_shared<eng::Texture>(w, h);
  std::vector<std::uint8_t> copy(
      static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4, 0);
  const int rows = std::min(h, texHeight), cols = std::min(w, texWidth);
  // The row lengths of the two buffers can differ, so rows are copied one at a time. The test on
  // cols keeps a negative count from turning into a huge size.
  for (int y = 0; cols > 0 && y < rows; ++y)
    std::memcpy(
        copy.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4,
        pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(texWidth) * 4,
        static_cast<std::size_t>(cols) * 4);
  out->loadRaw(copy);
  return out;
}

// Reads the canvas's area back from the rendered screen, so whatever is drawn over it is included.
// Returns null on failure, which callers must expect; the missing render system or camera is
// logged once.
std::shared_ptr<eng::Texture> PelsinMasking::GetScreenshot() {
  eng::RenderSystem* render = eng::RenderSystem::current();
  if (!render || !cam) {
    if (!reportedNoScreen_)
      eng::logWarning("GetScreenshot needs a render system and a camera: no screenshot",
                      &gameObject());
    reportedNoScreen_ = true;
    return nullptr;
  }
  const auto* filter = getComponent<eng::MeshFilter>();
  if (!filter || !filter->mesh) {
    eng::logError("GetScreenshot: the canvas has no mesh", &gameObject());
    return nullptr;
  }
  const eng::PixelRect area = screenArea(*filter->mesh);
  if (area.empty()) {
    eng::logWarning("GetScreenshot: no part of the canvas is on screen", &gameObject());
    return nullptr;
  }
  std::vector<std::uint8_t> rgba;
  if (!render->readPixels(area, rgba)) return nullptr;
  auto shot = std::make_shared<eng::Texture>(area.w, area.h);
  shot->loadRaw(rgba);
  return shot;
}

// The pixels whose centres lie inside the screen bounds of the vertices, cut to the screen.
// The bounds are rounded to pixel edges, not truncated: a corner a float step short of an
// edge (19.999998 for 20) would otherwise take in a column of what lies beside the canvas.
// The comparisons leave a NaN point out.
eng::PixelRect PelsinMasking::screenArea(const eng::Mesh& mesh) const {
  constexpr float kFar = std::numeric_limits<float>::infinity();
  // Starting inside out lets the first point set all four bounds. A mesh without vertices leaves
  // them inverted, and the test below returns an empty rectangle.
  float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
  for (const glm::vec3& v : mesh.vertices) {
    const glm::vec3 s = cam->worldToScreenPoint(transform().transformPoint(v));
    if (s.x < x0) x0 = s.x;
    if (s.x > x1) x1 = s.x;
    if (s.y < y0) y0 = s.y;
    if (s.y > y1) y1 = s.y;
  }
  x0 = std::max(0.0f, x0);
  y0 = std::max(0.0f, y0);
  x1 = std::min(static_cast<float>(eng::Screen::width()), x1);
  y1 = std::min(static_cast<float>(eng::Screen::height()), y1);
  if (!(x1 > x0 && y1 > y0)) return {};
  // Corners at 19.999998 and 120.4 become 20 and 120, a width of 100. A sliver from 10.1 to 10.3
  // rounds to a width of 0.
  const int left = static_cast<int>(std::lround(x0)), bottom = static_cast<int>(std::lround(y0));
  return {left, bottom, static_cast<int>(std::lround(x1)) - left,
          static_cast<int>(std::lround(y1)) - bottom};
}

// ---- Stamps -----------------------------------------------------------------------------------

void PelsinMasking::DrawCircle(int x, int y) {
  // An alpha of 255 in paintColor reveals the clearing image's alpha under the disc; another value
  // is written as it is. The colours do not change.
  raster_.stampRound(x, y, {brushSize, brushSizeX1, brushSizeXbrushSize, brushSizeX4},
                     paintColor.a);
  CheckAlphaPrecentage();
}

// Checks that the brush's bytes cover its full width and height, which stampCustom relies on when
// it indexes them. The warning appears once, not on each stamp.
bool PelsinMasking::customBrushReady() {
  const bool ready = customBrushWidth > 0 && customBrushHeight > 0 &&
                     customBrushBytes.size() >= static_cast<std::size_t>(customBrushWidth) *
                                                    static_cast<std::size_t>(customBrushHeight) * 4;
  if (!ready && !reportedNoBrush_) {
    eng::logWarning("CustomBrush mode without a loaded brush: nothing is stamped", &gameObject());
    reportedNoBrush_ = true;
  }
  return ready;
}

void PelsinMasking::DrawCustomBrush(int px, int py) {
  if (customBrushReady()) {
    const CustomBrushView brush{customBrushBytes.data(),
                                customBrushWidth,
                                customBrushHeight,
                                customBrushWidthHalf,
                                texWidthMinusCustomBrushWidth,
                                texHeightMinusCustomBrushHeight};
    raster_.stampCustom(px, py, brush, brushAlphaStrength, useLockArea, paintColor.a);
  }
  // Runs even when nothing was stamped, so attempts count toward the next report too.
  CheckAlphaPrecentage();
}

// walkLine leaves brushSizeDiv4 cells between stamps: at 10 it stamps on every 11th cell, the
// first on cell 10, so a walk of 10 cells or fewer stamps nothing. In a stroke, stampByMode has
// already stamped the points themselves.
void PelsinMasking::DrawLine(int startX, int startY, int endX, int endY) {
  walkLine(startX, startY, endX, endY, brushSizeDiv4, [this](int x, int y) { DrawCircle(x, y); });
}

void PelsinMasking::DrawLine(glm::vec2 start, glm::vec2 end) {
  DrawLine(truncate(start.x), truncate(start.y), truncate(end.x), truncate(end.y));
}

// The spacing follows brushSize here as well, not the width of the brush image.
void PelsinMasking::DrawLineWithBrush(glm::vec2 start, glm::vec2 end) {
  walkLine(truncate(start.x), truncate(start.y), truncate(end.x), truncate(end.y), brushSizeDiv4,
           [this](int x, int y) { DrawCustomBrush(x, y); });
}

// Writes all four channels of one pixel. It neither uploads nor asks for an upload, so the change
// shows with the next one.
void PelsinMasking::DrawPoint(int x, int y) {
  // Checked here: past the end of its row, x would land on the next row.
  if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) {
    eng::logWarning("DrawPoint: (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") is not a pixel of the canvas",
                    &gameObject());
    return;
  }
  const auto pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(texWidth) +
                     static_cast<std::size_t>(x);
  if (!raster_.drawPoint(pixel * 4, paintColor))
    eng::logWarning("DrawPoint: the canvas has no pixel buffer", &gameObject());
}

// The argument is a byte offset into the buffer, not a pixel number: pixel 5 is 20. Offsets that
// are no multiple of 4 are refused.
void PelsinMasking::DrawPoint(int pixel) {
  if (pixel < 0 || !raster_.drawPoint(static_cast<std::size_t>(pixel), paintColor))
    eng::logWarning("DrawPoint: byte " + std::to_string(pixel) + " is not a pixel of the canvas",
                    &gameObject());
}

// Restores colours as well as alpha under the disc. It does not count toward the coverage report,
// and the caller has to see to the upload.
void PelsinMasking::EraseWithImage(int x, int y) {
  raster_.eraseWithImage(x, y, {brushSize, brushSizeX1, brushSizeXbrushSize, brushSizeX4});
}

int PelsinMasking::SnapToGrid(int val) const {
  return snapToGrid(val, gridSize);
}

// Counts stamps down and reports on every 30th once the counter has been reloaded. The value runs
// from -100 with no transparent pixel to 100 with all of them transparent; 75 transparent pixels
// out of 100 give 50.
void PelsinMasking::CheckAlphaPrecentage() {
  if (--checkAlphaValue != 0) return;
  checkAlphaValue = 30;
  if (!OnPrecentageAlphaChange.empty()) OnPrecentageAlphaChange.raise(raster_.coverage());
}

// ---- Per-frame step and input paths -----------------------------------------------------------

void PelsinMasking::update() {
  // Also holds back a pending upload, which waits until stopTouch is cleared.
  if (stopTouch) return;
  if (enableTouch)
    TouchPaint();
  else
    MousePaint();
  const float now = eng::Time::time();
  // textureUpdateSpeed is the time between uploads, so a larger value means fewer of them.
  // realTimeTexUpdate uploads in any frame that has changes.
  if (textureNeedsUpdate && (realTimeTexUpdate || now > nextTextureUpdate)) {
    nextTextureUpdate = now + textureUpdateSpeed;
    UpdateTexture();
  }
}

// Handles one pointer position. In ShapeLines mode nothing is painted yet: the preview moves, and
// the input paths draw the line on release.
void PelsinMasking::stampByMode(glm::vec2 point) {
  const int x = truncate(point.x), y = truncate(point.y);
  switch (drawMode) {
    case DrawMode::Default:
      DrawCircle(x, y);
      break;
    case DrawMode::CustomBrush:
      DrawCustomBrush(x, y);
      break;
    case DrawMode::ShapeLines:
      if (snapLinesToGrid)
        DrawShapeLinePreview(SnapToGrid(x), SnapToGrid(y));
      else
        DrawShapeLinePreview(x, y);
      break;
    default:
      break;
  }
}

// Fills the gap between two positions of a stroke. ShapeLines is left out because its line is
// drawn once, at the end.
void PelsinMasking::joinByMode(glm::vec2 from, glm::vec2 to) {
  if (drawMode == DrawMode::Default)
    DrawLine(from, to);
  else if (drawMode == DrawMode::CustomBrush)
    DrawLineWithBrush(from, to);
}

// Finger ids of 20 and above have no stroke slot: such touches are ignored throughout.
void PelsinMasking::TouchPaint() {
  const std::vector<eng::Touch>& touches = eng::Input::touches();
  auto usable = [](const eng::Touch& t) { return t.fingerId >= 0 && t.fingerId < kFingerSlots; };
  // Looks at all touches before any paints: one finger on the UI stops painting for the whole
  // frame. touch keeps the last usable one.
  for (const eng::Touch& t : touches) {
    if (!usable(t)) continue;
    touch = t;
    if (overUi(t.fingerId)) return;
  }
  if (uiSelected()) return;

  for (i = 0; i < static_cast<int>(touches.size()); ++i) {
    if (!usable(touches[static_cast<std::size_t>(i)])) continue;
    touch = touches[static_cast<std::size_t>(i)];
    const auto f = static_cast<std::size_t>(touch.fingerId);
    const bool began = touch.phase == eng::TouchPhase::Began;
    glm::vec2 point;
    if (began) {
      wasTouching = true;
      if (useLockArea) {
        // With the lock area on, a press that misses the canvas ends this frame for the remaining
        // touches as well.
        if (!castRay(touch.position, point)) {
          wentOutside = true;
          return;
        }
        pixelUVs[f] = point;
        if (wentOutside) {
          pixelUVOlds[f] = point;
          wentOutside = false;
        }
      }
    }
    // A finger that rests or lifts stamps nothing; the ray is cast just for new and moving
    // touches.
    if ((began || touch.phase == eng::TouchPhase::Moved) && castRay(touch.position, point)) {
      pixelUVOlds[f] = pixelUVs[f];
      pixelUVs[f] = point;
      stampByMode(point);
      textureNeedsUpdate = true;
    }
    // Starts a fresh stroke. Without it the join below would draw a line from where this finger's
    // previous stroke ended.
    if (began) pixelUVOlds[f] = pixelUVs[f];
    if (connectBrushStokes && textureNeedsUpdate) {
      joinByMode(pixelUVOlds[f], pixelUVs[f]);
      textureNeedsUpdate = true;
      // The next join begins where this one ended, and a resting finger joins a point to itself.
      pixelUVOlds[f] = pixelUVs[f];
    }
  }

  // The stroke ends in the first frame without touches after a press was seen; only then is a
  // shape line drawn.
  if (!wasTouching || !touches.empty()) return;
  wasTouching = false;
  if (drawMode != DrawMode::ShapeLines) return;
  parkPreview();
  haveStartedLine = false;
  if (touch.fingerId < 0 || touch.fingerId >= kFingerSlots) return;
  // touch still holds the last usable finger, so its slot has the line's end. That position was
  // stored before snapping and is snapped below, while firstClickX and firstClickY are stored
  // already snapped.
  const glm::vec2 end = pixelUVs[static_cast<std::size_t>(touch.fingerId)];
  int endX = truncate(end.x), endY = truncate(end.y);
  if (snapLinesToGrid) {
    endX = SnapToGrid(endX);
    endY = SnapToGrid(endY);
  }
  DrawLine(firstClickX, firstClickY, endX, endY);
  textureNeedsUpdate = true;
}

void PelsinMasking::MousePaint() {
  glm::vec2 aim = eng::Input::pointerPosition();
  // The followed object replaces the position alone; pressing and releasing still come from the
  // pointer.
  if (isFollowObject && objectToFollow && cam)
    aim = glm::vec2(cam->worldToScreenPoint(objectToFollow->transform().position()));
  if (overUi(-1) || uiSelected()) return;
  const bool down = eng::Input::pointerWentDown();
  glm::vec2 point;
  if (down && useLockArea && !castRay(aim, point)) return;
  if (eng::Input::pointerHeld()) {
    if (!castRay(aim, point)) {
      // Remembers that the held pointer left the canvas, so that coming back does not draw a line
      // from the exit point to the entry point.
      wentOutside = true;
      return;
    }
    pixelUVOld = pixelUV;
    pixelUV = point;
    if (wentOutside) {
      pixelUVOld = pixelUV;
      wentOutside = false;
    }
    stampByMode(point);
    textureNeedsUpdate = true;
  }
  if (down) {
    if (!castRay(aim, point)) return;
    // A new press joins to itself rather than to the end of the previous stroke.
    pixelUVOld = pixelUV;
  }
  if (connectBrushStokes && textureNeedsUpdate) {
    joinByMode(pixelUVOld, pixelUV);
    pixelUVOld = pixelUV;
    textureNeedsUpdate = true;
  }
  // What follows finishes a shape line on release; freehand strokes are complete by now.
  if (!eng::Input::pointerWentUp() || drawMode != DrawMode::ShapeLines) return;
  haveStartedLine = false;
  parkPreview();
  const glm::vec2 diff =
      pixelUV - glm::vec2(static_cast<float>(firstClickX), static_cast<float>(firstClickY));
  const float length = glm::length(diff);
  // Lengthens the line by a quarter of the brush size at both ends. From (100, 100) to (200, 100)
  // with a brush size of 40, d is (10, 0) and the line runs from 90 to 210. The length test avoids
  // dividing by zero when press and release coincide.
  const glm::vec2 d =
      length > 1e-5f ? diff / length * (static_cast<float>(brushSize) * 0.25f) : glm::vec2(0.0f);
  const int ex = truncate(d.x), ey = truncate(d.y);
  int endX = truncate(pixelUV.x) + ex, endY = truncate(pixelUV.y) + ey;
  if (snapLinesToGrid) {
    endX = SnapToGrid(endX);
    endY = SnapToGrid(endY);
  }
  DrawLine(firstClickX - ex, firstClickY - ey, endX, endY);
  textureNeedsUpdate = true;
}

// ---- Line preview -----------------------------------------------------------------------------

void PelsinMasking::parkPreview() {
  if (lineRenderer) {
    lineRenderer->setPosition(0, kPark);
    lineRenderer->setPosition(1, kPark);
  }
  if (previewLineCircleStart) previewLineCircleStart->transform().setPosition(kPark);
  if (previewLineCircleEnd) previewLineCircleEnd->transform().setPosition(kPark);
}

// The first call of a drag fixes the start and stores it for the release code to draw from; later
// calls move the far end. Release clears haveStartedLine, which makes the next drag start anew.
void PelsinMasking::DrawShapeLinePreview(int x, int y) {
  const glm::vec3 p = PixelToWorld(x, y);
  if (haveStartedLine) {
    if (lineRenderer) lineRenderer->setPosition(1, p);
    if (previewLineCircleEnd) previewLineCircleEnd->transform().setPosition(p);
    return;
  }
  haveStartedLine = true;
  firstClickX = x;
  firstClickY = y;
  if (lineRenderer) lineRenderer->setPosition(0, p);
  if (previewLineCircleStart) previewLineCircleStart->transform().setPosition(p);
}

// A canvas 0 pixels wide (or high) has no pixel to place: that axis stays at the centre.
glm::vec3 PelsinMasking::PixelToWorld(int x, int y) const {
  const glm::vec3 s = myRenderer ? myRenderer->bounds().size() : glm::vec3(0.0f);
  // Maps a pixel to an offset from the centre: with a size of 10, pixel 256 of 1024 gives 10 *
  // (0.25 - 0.5) = -2.5.
  auto along = [](float size, int at, int count) {
    return count > 0 ? size * (static_cast<float>(at) / static_cast<float>(count) - 0.5f) : 0.0f;
  };
  return {along(s.x, x, texWidth), along(s.y, y, texHeight), 0.0f};
}

void PelsinMasking::UpdateLineModePreviewObjects() {
  if (lineRenderer) {
    lineRenderer->startColor = lineRenderer->endColor = eng::toColor(paintColor);
    lineRenderer->startWidth = lineRenderer->endWidth =
        static_cast<float>(brushSize + brushSize) / resolutionScaler;
  }
  const float scale = static_cast<float>(brushSize) * 0.8f / resolutionScaler;
  for (eng::GameObject* marker : {previewLineCircleEnd, previewLineCircleStart}) {
    if (!marker) continue;
    if (auto* sprite = marker->getComponent<eng::SpriteRenderer>())
      sprite->color = eng::toColor(paintColor);
    marker->transform().localScale = glm::vec3(1.0f) * scale;
  }
}

// ---- Setters ----------------------------------------------------------------------------------

void PelsinMasking::SetBrushSize(int newSize) {
  const int n = std::clamp(newSize, 1, 999);
  brushSizeX1 = n * 2;
  brushSizeXbrushSize = n * n;
  brushSize = n;
  brushSizeX4 = brushSizeXbrushSize * 4;
  brushSizeDiv4 = n >> 2;
  UpdateLineModePreviewObjects();
}

// The alpha also chooses what a stamp does: 255 reveals the clearing image.
void PelsinMasking::SetPaintColor(eng::Color32 newColor) {
  paintColor = newColor;
  UpdateLineModePreviewObjects();
}

// Taken as given. The raster multiplies it by the brush's alpha and 0.01, so 0.2 with a brush
// alpha of 255 moves a pixel 0.51 of the way to its target per stamp; results are clamped to
// 0..255.
void PelsinMasking::SetBrushAlphaStrength(float val) {
  brushAlphaStrength = val;
}

void PelsinMasking::SetDrawModeBrush() {
  drawMode = DrawMode::Default;
}
// Selects the custom brush but does not load one: ReadCurrentCustomBrush has to have run, or
// nothing is stamped.
void PelsinMasking::SetDrawModeShapes() {
  drawMode = DrawMode::CustomBrush;
}
void PelsinMasking::SetDrawModeFill() {
  drawMode = DrawMode::FloodFill;
}
void PelsinMasking::SetDrawModePattern() {
  drawMode = DrawMode::Pattern;
}
// Dragging now moves the preview, and the line is painted on release.
void PelsinMasking::SetDrawModeLine() {
  drawMode = DrawMode::ShapeLines;
}
void PelsinMasking::SetDrawModeEraser() {
  drawMode = DrawMode::Eraser;
}

// ---- Scene access -----------------------------------------------------------------------------

// Without a main camera the ray cannot be cast: the pointer simply never hits the canvas.
bool PelsinMasking::castRay(glm::vec2 screen, glm::vec2& point) {
  if (!cam || !raycaster_->raycast(cam->screenPointToRay(screen),
                                   static_cast<std::uint32_t>(paintLayerMask), hit))
    return false;
  // Scales the texture coordinate to pixels: 0.5 on a width of 1024 gives 512. A coordinate of 1
  // gives 1024, one past the last column, and the raster keeps such stamps within the buffer.
  point = {hit.textureCoord.x * static_cast<float>(texWidth),
           hit.textureCoord.y * static_cast<float>(texHeight)};
  return true;
}

// Without an event system nothing counts as UI (its absence was logged at creation).
bool PelsinMasking::overUi(int pointerId) const {
  if (!eventSystem) return false;
  // A negative id, as MousePaint passes, asks about the pointer in general; TouchPaint passes a
  // finger id.
  return pointerId < 0 ? eventSystem->IsPointerOverGameObject()
                       : eventSystem->IsPointerOverGameObject(pointerId);
}

// While a UI element is selected, both input paths stop painting, wherever the pointer is.
bool PelsinMasking::uiSelected() const {
  return eventSystem && eventSystem->currentSelectedGameObject() != nullptr;
}

}  // namespace salon
