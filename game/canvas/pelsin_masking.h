#pragma once
// PelsinMasking: the paint-mask canvas. It keeps its own copy of the texture its mesh shows,
// changes the alpha of the pixels under the finger (round brush, custom brush image, straight
// lines), uploads what changed and, every 30th stamp, reports how much of it is transparent
// through OnPrecentageAlphaChange. The pixel work is MaskRaster's; this class holds the canvas's
// data, its set-up, the two input paths and the line preview.
//
// Sections: DrawMode, AlphaChangeEvent, PelsinMasking (fields in scene order, then the
// operations), reflection.

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/event_system.h"
#include "game/canvas/canvas_raycaster.h"
#include "game/canvas/mask_raster.h"

namespace salon {

enum class DrawMode : std::int32_t { Default, CustomBrush, FloodFill, Pattern, ShapeLines, Eraser };

/// Handler of a coverage report: the signed percentage, -100 (nothing transparent) to 100.
using onAlphaChange = std::function<void(float precentage)>;

/// The coverage event. A subscription is known by its component and handler, so that the same
/// pair unsubscribes it. Subscribers run in subscription order; changes made while the event is
/// being raised take effect at the next report.
class AlphaChangeEvent {
 public:
  template <class C>
  void subscribe(C& owner, void (C::*handler)(float)) {
    add(&owner, keyOf(handler), [&owner, handler](float v) { (owner.*handler)(v); });
  }
  template <class C>
  void unsubscribe(C& owner, void (C::*handler)(float)) {
    remove(&owner, keyOf(handler));
  }
  bool empty() const;
  void raise(float precentage);

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class H>
  static Key keyOf(H handler) {
    static_assert(sizeof(H) <= sizeof(Key), "member function pointer too large");
    Key k{};
    std::memcpy(k.data(), &handler, sizeof(H));
    return k;
  }
  struct Subscription {
    const void* owner;
    Key handler;
    onAlphaChange call;
    bool dropped;
  };
  void add(const void* owner, Key handler, onAlphaChange call);
  void remove(const void* owner, const Key& handler);

  // A deque: a handler that subscribes while it is being called appends without moving it.
  std::deque<Subscription> subscribers_;
  int raising_ = 0;
};

class PelsinMasking : public eng::Component {
 public:
  static constexpr float BASE_WIDTH = 800.0f;
  static constexpr float BASE_HEIGHT = 480.0f;
  static constexpr int kFingerSlots = 20;
  /// The largest texture side: overrides are clamped to it, and so are screen-derived sizes.
  static constexpr int kMaxSide = 4096;
  /// The largest brush radius (SetBrushSize's bound); a scene's brushSize beyond it is clamped.
  static constexpr int kMaxBrushSize = 999;

  PelsinMasking();
  ~PelsinMasking() override;

  // ---- Fields, in declaration order -------------------------------------------------------
  bool enableTouch = false;
  bool stopTouch = false;
  bool isInitialAlphaZero = false;
  int paintLayerMask = 1;
  bool isFollowObject = false;
  eng::GameObject* objectToFollow = nullptr;
  bool connectBrushStokes = true;
  eng::Color32 paintColor{0, 0, 0, 0};
  int brushSize = 24;
  int brushSizeX1 = 48;
  int brushSizeXbrushSize = 576;
  int brushSizeX4 = 2304;
  int brushSizeDiv4 = 6;
  bool realTimeTexUpdate = true;
  float textureUpdateSpeed = 0.1f;
  float nextTextureUpdate = 0.0f;
  float brushAlphaStrength = 0.01f;
  DrawMode drawMode = DrawMode::Default;
  bool useLockArea = false;
  bool useMaskLayerOnly = false;
  bool useThreshold = false;
  bool getAreaSize = false;
  std::vector<std::uint8_t> lockMaskPixels;
  glm::vec2 canvasSizeAdjust{0.0f, 0.0f};
  std::string targetTexture = "_MainTex";
  eng::FilterMode filterMode = eng::FilterMode::Point;
  eng::Color32 clearColor{255, 255, 255, 255};
  std::vector<std::shared_ptr<eng::Texture>> customBrushes;
  int selectedBrush = 0;
  std::vector<std::uint8_t> customBrushBytes;
  int customBrushWidth = 0;
  int customBrushHeight = 0;
  int customBrushWidthHalf = 0;
  int texWidthMinusCustomBrushWidth = 0;
  int texHeightMinusCustomBrushHeight = 0;
  eng::GameObject* previewLineCircle = nullptr;
  eng::GameObject* previewLineCircleStart = nullptr;
  eng::GameObject* previewLineCircleEnd = nullptr;
  bool haveStartedLine = false;
  int firstClickX = 0;
  int firstClickY = 0;
  bool snapLinesToGrid = false;
  int gridResolution = 128;
  int gridSize = 10;
  float scaleAdjust = 1.0f;
  float resolutionScaler = 1.0f;
  bool overrideResolution = false;
  int overrideWidth = 1024;
  int overrideHeight = 768;
  int texWidth = 0;
  int texHeight = 0;
  bool wasTouching = false;
  bool wentOutside = false;
  bool usingClearingImage = false;
  glm::vec2 pixelUV{0.0f};
  glm::vec2 pixelUVOld{0.0f};
  std::vector<glm::vec2> pixelUVs;
  std::vector<glm::vec2> pixelUVOlds;
  bool textureNeedsUpdate = false;
  AlphaChangeEvent OnPrecentageAlphaChange;
  eng::Camera* cam = nullptr;
  eng::RaycastHit hit;
  eng::MeshRenderer* myRenderer = nullptr;
  eng::LineRenderer* lineRenderer = nullptr;
  std::shared_ptr<eng::Texture> drawingTexture;
  eng::EventSystem* eventSystem = nullptr;
  /// The pixel buffer. Change it through the canvas's operations: they keep the coverage count.
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> clearPixels;
  eng::Touch touch;
  int i = 0;
  int checkAlphaValue = 30;

  // ---- Lifecycle ----------------------------------------------------------------------------
  void onCreate() override;
  void update() override;
  void onDestroy() override;

  /// Replaces how the pointer ray is cast (tests).
  void setRaycaster(std::unique_ptr<CanvasRaycaster> raycaster);

  // ---- Set-up and clearing ------------------------------------------------------------------
  void StartupValidation();
  void InitializeEverything();
  void ReadClearingImage();
  void ReadCurrentCustomBrush();
  void ClearImage();
  void ClearImage(bool updateUndoBuffer);
  void ClearImageWithImage();
  void ClearImageWithAlphaZero();
  void SetCanvasImage(std::shared_ptr<eng::Texture> newTexture);
  /// A new texture holding the pixel buffer; the caller owns it.
  std::shared_ptr<eng::Texture> GetCanvasAsTexture();
  /// A new texture holding the screen area the canvas mesh covers (the screen bounds of its
  /// vertices, cut to the screen), drawn anew; the caller owns it. None, logged, without a
  /// render system or camera (once), a mesh, or any of the mesh on screen.
  std::shared_ptr<eng::Texture> GetScreenshot();

  // ---- Painting -----------------------------------------------------------------------------
  void DrawCircle(int x, int y);
  void DrawLine(int startX, int startY, int endX, int endY);
  void DrawLine(glm::vec2 start, glm::vec2 end);
  void DrawPoint(int x, int y);
  void DrawPoint(int pixel);
  void EraseWithImage(int x, int y);
  int SnapToGrid(int val) const;

  // ---- Input, preview and setters -----------------------------------------------------------
  void DrawShapeLinePreview(int x, int y);
  glm::vec3 PixelToWorld(int x, int y) const;
  void SetBrushSize(int newSize);
  void SetPaintColor(eng::Color32 newColor);
  void SetBrushAlphaStrength(float val);
  void SetDrawModeBrush();
  void SetDrawModeShapes();
  void SetDrawModeFill();
  void SetDrawModePattern();
  void SetDrawModeLine();
  void SetDrawModeEraser();

  /// Transparent pixels right now (kept up to date by every write).
  long transparentPixels() const { return raster_.transparentCount(); }
  /// Changes whenever what the canvas shows changes (its texture's revision).
  std::uint64_t revision() const { return drawingTexture ? drawingTexture->revision() : 0; }
  /// The alpha of every pixel, texWidth x texHeight bytes in the buffer's order.
  std::vector<std::uint8_t> alphaPlane() const;
  /// Writes `alpha` (texWidth x texHeight bytes) into the buffer's alpha and shows it; colours
  /// stay. Refuses another size, logged, and changes nothing.
  bool SetAlphaPlane(std::span<const std::uint8_t> alpha);

 private:
  void DrawCustomBrush(int px, int py);
  void DrawLineWithBrush(glm::vec2 start, glm::vec2 end);
  void UpdateTexture();
  void TouchPaint();
  void MousePaint();
  void UpdateLineModePreviewObjects();
  void CheckAlphaPrecentage();

  bool castRay(glm::vec2 screen, glm::vec2& point);
  bool overUi(int pointerId) const;
  bool uiSelected() const;
  void stampByMode(glm::vec2 point);
  void joinByMode(glm::vec2 from, glm::vec2 to);
  void parkPreview();
  void uploadChanges();
  void setUpPreview();
  void provisionalSize();
  void makeTextureAndBuffers();
  void allocateBuffers();
  bool customBrushReady();
  eng::Material* material() const;
  std::shared_ptr<eng::Texture> newTexture(int width, int height) const;
  void show(const PixelRect& rect);
  eng::PixelRect screenArea(const eng::Mesh& mesh) const;

  std::unique_ptr<CanvasRaycaster> raycaster_ = std::make_unique<CanvasRaycaster>();
  MaskRaster raster_{pixels, clearPixels, lockMaskPixels};
  bool reportedNoBrush_ = false;
  bool reportedNoScreen_ = false;
};

}  // namespace salon
