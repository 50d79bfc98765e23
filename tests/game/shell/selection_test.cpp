/*
 * Checks the components that make slots usable and mark the chosen one. The activators are tested
 * through a scene: a builder fills their lists with switched-off buttons and figures, and after
 * `open` the tests look at what has been switched on or hidden, with no frame run in between.
 * `ChoiceMarker` needs no scene and is driven by calling `Choose` directly.
 */
#include "engine/motion/object_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/shell/character_slot_activator.h"
#include "game/shell/choice_marker.h"
#include "game/shell/item_slot_activator.h"
#include "tests/game/shell/shell_fixture.h"

using namespace salon;

namespace shell_test {
namespace {

using SlotActivation = ShellFixture;

// Starts disabled, so finding it enabled later shows that the activator did it.
eng::Button& button(eng::Runtime& rt, const char* name, eng::Transform* parent = nullptr) {
  auto& b = rt.createObject(name, parent).addComponent<eng::Button>();
  b.setEnabled(false);
  return b;
}

eng::GameObject& figure(eng::Runtime& rt, const char* name) {
  auto& o = rt.createObject(name);
  o.addComponent<eng::ObjectAnimation>().setEnabled(false);
  return o;
}

bool animated(const eng::GameObject& o) {
  return o.getComponent<eng::ObjectAnimation>()->enabled();
}

TEST_F(SlotActivation, EverySlotIsLiveWhenTheScreenStarts) {
  CharacterSlotActivator* slots = nullptr;
  scenes[Selection] = [&](eng::Runtime& r) {
    slots = &r.createObject("slots").addComponent<CharacterSlotActivator>();
    for (int i = 0; i < 4; ++i) {
      slots->covers.push_back(&button(r, "cover"));
      eng::Button& first = button(r, "first");
      first.gameObject().addComponent<eng::ObjectAnimation>().setEnabled(false);
      slots->BTn1.push_back(&first);
      slots->BTn2.push_back(&button(r, "second"));
      slots->Mirror.push_back(&r.createObject("mirror"));
      slots->Character1.push_back(&figure(r, "figure 1"));
      slots->Character2.push_back(&figure(r, "figure 2"));
    }
  };
  open(Selection);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(slots->covers[i]->gameObject().activeSelf());
    EXPECT_TRUE(slots->BTn1[i]->enabled());
    EXPECT_TRUE(slots->BTn2[i]->enabled());
    EXPECT_TRUE(animated(slots->BTn1[i]->gameObject()));
    EXPECT_TRUE(animated(*slots->Character1[i]));
    EXPECT_TRUE(animated(*slots->Character2[i]));
    EXPECT_FALSE(slots->Mirror[i]->activeSelf());
  }
  // With complete lists the activator logs nothing, so a line here would mean it had wrongly found
  // a gap.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SlotActivation, AShortListSkipsOnlyTheMissingEntries) {
  CharacterSlotActivator* slots = nullptr;
  scenes[Selection] = [&](eng::Runtime& r) {
    slots = &r.createObject("slots").addComponent<CharacterSlotActivator>();
    // Entry 1 has a cover and a second button but no mirror, and `BTn1` is empty. What exists must
    // still be handled, and a gap is logged with its list and index.
    slots->covers = {&button(r, "cover 0"), &button(r, "cover 1")};
    slots->BTn2 = {&button(r, "second 0"), &button(r, "second 1")};
    slots->Mirror = {&r.createObject("mirror 0")};
  };
  open(Selection);
  EXPECT_FALSE(slots->covers[1]->gameObject().activeSelf());
  EXPECT_TRUE(slots->BTn2[1]->enabled());
  EXPECT_FALSE(slots->Mirror[0]->activeSelf());
  EXPECT_TRUE(log.contains("Mirror has no entry 1"));
  EXPECT_TRUE(log.contains("BTn1 has no entry 0"));
}

TEST_F(SlotActivation, ItemCoversGoAndTheirItemsRespond) {
  ItemSlotActivator* items = nullptr;
  std::vector<eng::Button*> itemButtons;
  scenes[Dress] = [&](eng::Runtime& r) {
    items = &r.createObject("items").addComponent<ItemSlotActivator>();
    for (int i = 0; i < 3; ++i) {
      itemButtons.push_back(&button(r, "item"));
      // The activator is given the covers alone; parenting a cover to its item is what ties the
      // two together here.
      items->covers.push_back(&button(r, "cover", &itemButtons.back()->transform()));
    }
  };
  open(Dress);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(items->covers[i]->gameObject().activeSelf()) << i;
    EXPECT_TRUE(itemButtons[i]->enabled()) << i;
  }
}

TEST(ChoiceMarks, TheChosenSlotIsMarkedAndTheOthersDimUntilAnotherIsChosen) {
  eng::LogCapture log;
  eng::Runtime rt;
  auto& marker = rt.createObject("marker").addComponent<ChoiceMarker>();
  for (int i = 0; i < 4; ++i) {
    auto& slot = rt.createObject("slot");
    slot.addComponent<eng::UiTint>();
    ChoiceSlot c{&slot, {&rt.createObject("glow"), &rt.createObject("wave")}};
    // Marks start hidden, so one that shows was switched on by `Choose`.
    for (auto* m : c.marks) m->SetActive(false);
    marker.choices.push_back(c);
  }
  auto look = [&] {  // per slot: marked (every mark shows), dimmed
    std::vector<std::pair<bool, bool>> out;
    for (const ChoiceSlot& c : marker.choices)
      out.emplace_back(c.marks[0]->activeSelf() && c.marks[1]->activeSelf(),
                       c.slot->getComponent<eng::UiTint>()->color == marker.dimmed);
    return out;
  };
  using Look = std::vector<std::pair<bool, bool>>;
  // The pairs read (marked, dimmed). Choosing 2 dims slots 0, 1 and 3; choosing 0 then has to
  // clear the marks of slot 2 and dim it, while slot 0 loses its dimming.
  marker.Choose(2);
  EXPECT_EQ(look(), (Look{{false, true}, {false, true}, {true, false}, {false, true}}));
  marker.Choose(0);
  EXPECT_EQ(look(), (Look{{true, false}, {false, true}, {false, true}, {false, true}}));
  // Valid indices are 0 to 3. An index of 4 is logged and leaves the former choice marked, rather
  // than clearing it first.
  marker.Choose(4);
  EXPECT_TRUE(log.contains("ChoiceMarker: choices has no entry 4"));
  EXPECT_EQ(look(), (Look{{true, false}, {false, true}, {false, true}, {false, true}}));
}

}  // namespace
}  // namespace shell_test
