#pragma once
// The face spa stage: hairband, cucumber slices on the eyes, a shower that rinses the dirt off,
// the green mask painted on and washed off, the slices taken away, and the button that leads
// on. It handles no input itself: the placed items, the shower's spray point and the mask
// watcher report here through `instance`, and each report moves the next props in or out
// (0.5 s world-position tweens, default easing) and switches the tools the player may use next.

#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace salon {

class BandagePlacement;
class PelsinMasking;

class MakeUpScene : public eng::Component {
 public:
  static constexpr float kSeconds = 0.5f;
  static constexpr int kCharacters = 4;

  /// The stage of the running face spa scene: set when it starts, cleared when it goes.
  static inline MakeUpScene* instance = nullptr;
  /// The running stage, or none with a log line naming `caller` (a report that came too late).
  static MakeUpScene* running(const char* caller);

  // ---- Fields, in scene order ---------------------------------------------------------
  eng::GameObject* Hairband = nullptr;   // carries a BandagePlacement
  eng::GameObject* cucumbers = nullptr;  // holds the slices while the plate brings them
  eng::GameObject* CumcberP = nullptr;   // the plate: in at world x 0, out at -25
  eng::GameObject* Shower = nullptr;     // ToolDrag and a 2D collider; first child sprays
  eng::GameObject* Indication = nullptr;
  eng::GameObject* maskBottle = nullptr;
  eng::GameObject* GreenMaking = nullptr;  // the mask canvas and its watcher
  eng::GameObject* WaterShower = nullptr;
  eng::GameObject* FinalBTn = nullptr;
  eng::GameObject* R1 = nullptr;  // where the second slice goes back to
  eng::GameObject* L1 = nullptr;  // where the first slice goes back to
  eng::GameObject* Cucumber1 = nullptr;
  eng::GameObject* Cucumber2 = nullptr;
  eng::GameObject* DirtLayer = nullptr;
  eng::GameObject* Indication2 = nullptr;
  std::vector<eng::GameObject*> TomatoCollection;
  /// One figure per character index; its first child is what the hairband replaces.
  std::vector<eng::GameObject*> CharacterCollection;
  eng::AudioSource* ShowerSound = nullptr;
  /// Slice placements so far: 2 sends the plate away, 4 ends the stage.
  int Counter = 0;

  // ---- Reports --------------------------------------------------------------------------
  void HairBandPlaced();
  void CucumberPlacing();
  void dirtLAyerRemoval();
  void MaskWork();
  void side1MaskDone();
  void AllDone();

  void start() override;
  void onDestroy() override;

 private:
  /// A tween's completion that runs `step` on this stage only while it is alive.
  std::function<void()> then(void (MakeUpScene::*step)());
  void slicesIn();
  void showerIn();
  void plateLeftWithSlices();
  void showMaskBottle();
  void washReady();
  void plateBack();
  void armSlicesForReturn();
  /// The shower put away (AllowToDrag, collider, sound, spray and marker off) and sent below.
  void showerAway(void (MakeUpScene::*whenGone)());
  void setShowerUsable(bool usable);
  BandagePlacement& band() const;
  PelsinMasking& mask() const;
};

}  // namespace salon
