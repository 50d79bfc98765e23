#pragma once
// The hair salon: shows the chosen character with her own hair and switches the station between
// its tools (soap, shower, dryer, comb, scissors, oil, hair colour). A tool button raises itself
// and sets the mode flags of every strand, soap layer, the bubble spawner and the shower; those
// then follow the finger on their own. TaskPs cheers every second call.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/motion/particle_effect.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite.h"

namespace salon {

class HairController : public eng::Component {
 public:
  /// How far the chosen tool button rises, in UI units.
  static constexpr float kRaise = 76.0f;
  static constexpr float kRaiseSeconds = 0.5f;
  static constexpr int kCharacters = 4;

  std::vector<eng::GameObject*> AllHairs;             // strands, each with a MovementOFHair
  std::vector<eng::GameObject*> AllSoapLayer;         // each with a BublesController
  std::vector<eng::GameObject*> AllBTnCollection;     // tool buttons, each with an ObjectAnimation
  std::vector<eng::GameObject*> CharacterCollection;  // by character index
  eng::ParticleEffect* DryerParticles = nullptr;
  eng::ParticleEffect* HairPArticles = nullptr;  // the clippings: only while cutting
  eng::GameObject* ShowerTool = nullptr;         // carries the Shower
  eng::GameObject* BubblesSoap = nullptr;        // carries the ShowBubbles
  eng::GameObject* ChoosenBtn = nullptr;         // the button pressed last

 private:
  int counter = 0;  // TaskPs calls in this scene

 public:
  /// One hair sprite per character, by character index. Set in the scene only.
  std::vector<std::shared_ptr<eng::Sprite>> SpriteCollection;

  void SoapLayerCalled();
  void RemoveSoap();
  void HairDryerCall();
  void HairCombing();
  void HairCutting();
  void HairOliing();
  /// `Alpha` is the colour index into each strand's colour sprites.
  void HairColorCalls(int Alpha);
  void TaskPs();
  /// Raises the chosen button and animates it; the others drop back and stand still.
  void BtnScalignAndAniamtion();

  void start() override;

 private:
  /// What a tool writes: 1 or 0 for a flag, -1 to leave it as it was.
  struct Tool {
    int combing, dryer, scaling, cutting, soapRemoval, coloring, dryerParticles;
    bool clippings, gama, alpha, allowShower;
  };
  /// Where a tool departs from the common steps.
  enum class Quirk { None, ClickAfterHighlight, EmptyBubbles };
  void choose(const Tool& tool, Quirk quirk = Quirk::None,
              std::optional<int> colorNumber = std::nullopt);
  void click();
  void setStrands(const Tool& tool, std::optional<int> colorNumber);
  void setEffects(const Tool& tool);
  void setSoap(const Tool& tool);

  /// The rise of the button chosen last: a quicker choice stops it, or it would lift that
  /// button again after it dropped.
  std::optional<eng::Tween> raise_;
};

}  // namespace salon
