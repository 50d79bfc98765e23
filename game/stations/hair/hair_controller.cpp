/*
 * Turns a tool button press into mode flags on other components. Each tool method hands one Tool
 * row to choose, which marks the pressed button and then writes the strands, the particle effects
 * and the soap side. Those components read their flags in their own updates, so nothing here
 * follows the finger. The current tool is held only in these flags, and HairGuide reads them back
 * to learn which one is on.
 */
#include "game/stations/hair/hair_controller.h"

#include "engine/core/log.h"
#include "engine/motion/object_animation.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "game/figure/character_figure.h"
#include "game/figure/chosen_figure.h"
#include "game/state/game_manager.h"
#include "game/stations/hair/bubles_controller.h"
#include "game/stations/hair/movement_of_hair.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"
#include "game/support/sound_manager.h"

// Every reference field is checked when the scene loads (hair_types.cpp); only what the game
// state brings is guarded here.

namespace salon {

namespace {

constexpr int kKept = -1;

// Leaves the flag alone for kKept. The dryer passes it for coloring, so after HairColorCalls(2)
// and HairDryerCall a strand has both DryerWorking and Coloring on, still with colour 2.
void write(bool& flag, int value) {
  if (value != kKept) flag = value != 0;
}

}  // namespace

void HairController::start() {
  GameManager& game = GameManager::Instance();
  game.characterCounter = game.Environment;  // the salon is where the chosen character arrives
  eng::GameObject* figure =
      showChosenFigure(CharacterCollection, "HairController: CharacterCollection");
  if (const auto* hair = chosenEntry(SpriteCollection, "HairController: SpriteCollection"))
    for (eng::GameObject* strand : AllHairs)
      strand->getComponent<eng::SpriteRenderer>()->sprite = *hair;
  // Then her hair as she left it on an earlier visit: the cut, the turns and the colour.
  const auto* parts = figure ? figure->getComponent<CharacterFigure>() : nullptr;
  // Has to follow the loop above, which gives the strands the character's plain sprite and would
  // overwrite a restored colour.
  if (const Look* look = parts ? chosenLook("HairController") : nullptr)
    wearLook(*parts, *look, kLookHair);
}

void HairController::BtnScalignAndAniamtion() {
  if (!ChoosenBtn) return;
  if (raise_) raise_->kill();
  for (eng::GameObject* button : AllBTnCollection) {
    auto* animation = button->getComponent<eng::ObjectAnimation>();
    // Buttons are matched by name, so names within AllBTnCollection must differ: raise_ holds one
    // tween and could stop only the last of two.
    if (button->name == ChoosenBtn->name) {
      raise_ = eng::Tween::moveLocalY(*button, kRaise, kRaiseSeconds);
      eng::logInfo(button->name);
      animation->setEnabled(true);
    } else {
      button->transform().localPosition = {button->transform().localPosition.x, 0.0f, 0.0f};
      animation->setEnabled(false);
      animation->reset();
    }
  }
}

void HairController::click() {
  if (SoundManager* sound = SoundManager::get()) sound->playSingle(0);
}

// The pressed button is whatever the event system has selected at this moment. Without an event
// system ChoosenBtn is null and the buttons stay as they are, yet the flags below are still
// written. A selected object whose name matches no tool button makes them all drop.
void HairController::choose(const Tool& tool, Quirk quirk, std::optional<int> colorNumber) {
  if (quirk != Quirk::ClickAfterHighlight) click();
  const eng::EventSystem* events = eng::EventSystem::current();
  ChoosenBtn = events ? events->currentSelectedGameObject() : nullptr;
  BtnScalignAndAniamtion();
  if (quirk == Quirk::ClickAfterHighlight) click();
  // With the list empty, covered() finds nothing, so new bubbles may land on top of old ones that
  // are still visible.
  if (quirk == Quirk::EmptyBubbles) BubblesSoap->getComponent<ShowBubbles>()->removeAllObjects();
  setStrands(tool, colorNumber);
  setEffects(tool);
  setSoap(tool);
}

void HairController::setStrands(const Tool& tool, std::optional<int> colorNumber) {
  for (eng::GameObject* o : AllHairs) {
    auto& strand = *o->getComponent<MovementOFHair>();
    write(strand.CombingWorking, tool.combing);
    write(strand.DryerWorking, tool.dryer);
    write(strand.ScalingWorking, tool.scaling);
    write(strand.CuttingWorking, tool.cutting);
    write(strand.SoapRemoval, tool.soapRemoval);
    write(strand.Coloring, tool.coloring);
    // Without a number the strand keeps its last colour index, which a dryer chosen after a colour
    // goes on using.
    if (colorNumber) strand.ColorNumber = *colorNumber;
  }
}

void HairController::setEffects(const Tool& tool) {
  // The test is needed because kKept is -1 and would otherwise count as on.
  if (tool.dryerParticles != kKept)
    DryerParticles->gameObject().SetActive(tool.dryerParticles != 0);
  HairPArticles->gameObject().SetActive(tool.clippings);
}

void HairController::setSoap(const Tool& tool) {
  for (eng::GameObject* soap : AllSoapLayer)
    soap->getComponent<BublesController>()->Gama = tool.gama;
  BubblesSoap->getComponent<ShowBubbles>()->Alpha = tool.alpha;
  ShowerTool->getComponent<Shower>()->AllowShower = tool.allowShower;
}

// The tools, as the flags they write (1 on, 0 off, kKept as it was):
//        comb dryer oil cut shower colour dryer-fx | clippings gama alpha shower
void HairController::SoapLayerCalled() {
  // gama is off here, or the finger placing bubbles would wipe them away in the same stroke.
  choose({0, 0, 0, 0, 0, 0, kKept, false, false, true, false}, Quirk::EmptyBubbles);
}

void HairController::RemoveSoap() {
  choose({0, 0, 0, 0, 1, 0, 0, false, true, false, true});
}

void HairController::HairDryerCall() {
  choose({0, 1, 0, 0, 0, kKept, 1, false, true, false, false}, Quirk::ClickAfterHighlight);
}

void HairController::HairCombing() {
  choose({1, 0, 0, 0, 0, 0, 0, false, true, false, false});
}

void HairController::HairCutting() {
  choose({0, 0, 0, 1, 0, 0, 0, true, true, false, false});
}

void HairController::HairOliing() {
  choose({0, 0, 1, 0, 0, 0, 0, false, true, false, false});
}

void HairController::HairColorCalls(int Alpha) {
  choose({0, 0, 0, 0, 0, 1, kKept, false, false, false, false}, Quirk::None, Alpha);
}

void HairController::TaskPs() {
  // Counts before testing, so calls 1 and 3 return and calls 2 and 4 play the sound.
  if (++counter % 2 != 0) return;
  if (SoundManager* sound = SoundManager::get()) sound->PlayParticlesAndTaskSOundOnly();
}

}  // namespace salon
