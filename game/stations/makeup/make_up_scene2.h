#pragma once
// The makeup table. A tool panel offers blush, lipstick and eyelashes; picking a tool slides the
// panel away and that tool's palette in; picking a colour brings the tool's brush on screen and
// gives the face area a fresh paint canvas in that colour. When the area's watcher reports it
// done the back button shows; it sends the brush away and brings the tool panel back. The first
// completion of each of the three areas counts, and the third shows the button that leads on.
// Colours and areas can be chosen again as often as the child likes.
//
// Tool indices: 0 blush, 1 lipstick, 2 eyelashes. Panel positions are local y in UI units.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"

namespace salon {

class MakeUpScene2 : public eng::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kToolPanelShown = -100.0f;
  static constexpr float kToolPanelHidden = -1244.0f;
  static constexpr float kColourPanelShown = -674.0f;
  static constexpr float kColourPanelHidden = -1743.0f;
  /// Where a brush waits and goes back to: beyond the left edge of the widest screen (21:9).
  static constexpr glm::vec3 kBrushAway{-25.0f, -4.49f, 0.0f};
  static constexpr int kAreasToFinish = 3;
  static constexpr int kTools = 3;

  using Colours = std::vector<std::shared_ptr<eng::Material>>;

  // ---- Fields, in declaration order -------------------------------------------------------
  /// The controller of the running makeup scene; none outside it. The watchers reach it here.
  static inline MakeUpScene2* instance = nullptr;
  eng::GameObject* LipstickBrush = nullptr;
  eng::GameObject* BlushOnBrush = nullptr;
  eng::GameObject* eyelashesBrush = nullptr;
  eng::GameObject* LipstickOnlips = nullptr;
  eng::GameObject* LastObjectOperated = nullptr;  // the area of the tool last given a colour
  eng::GameObject* Grid1 = nullptr;               // the tool panel
  eng::GameObject* Grid2 = nullptr;               // the colour panel: child i is tool i's palette
  eng::GameObject* BlushOnFace = nullptr;
  eng::GameObject* eyelashesEyes = nullptr;
  eng::GameObject* ChosenTool = nullptr;  // the brush of the tool last given a colour
  eng::GameObject* FinalBTn = nullptr;
  eng::Button* LipstickBtn = nullptr;
  eng::Button* BlushOnBtn = nullptr;
  eng::Button* eyelashesBtn = nullptr;
  eng::Button* Gridbtn = nullptr;  // back to the tool panel
  Colours LipsTickCollection;
  Colours BlushOnCollection;
  Colours eyelashesCollection;
  std::int32_t ChosemItem = 0;  // the tool last chosen on the tool panel
  std::vector<eng::GameObject*> CharacterCollection;
  std::int32_t Counter = 0;  // areas that have reached their target at least once

  /// Tool panel: `temp` is the tool index.
  void Grid1Calling(int temp);
  /// Palette: `temp` is the colour index in the chosen tool's list.
  void BtnCall(int temp);
  /// The back button.
  void MainGridCallings();
  /// An area reached its target after a colour was chosen.
  void CAlllingNxtBTn();
  /// An area reached its target for the first time.
  void CalingFinalBtn();

  void start() override;
  void onDestroy() override;

 private:
  struct Tool {
    eng::GameObject* brush;
    eng::GameObject* area;
    const Colours* colours;
    const char* coloursName;
    glm::vec3 brushAt;  // world position the brush is brought to
  };
  /// The tool at `index`, or none for an index outside the table.
  bool tool(int index, Tool& out) const;
  void takeFocusedPicture(eng::GameObject& brush) const;
  void paintAreaWith(eng::GameObject& area, const std::shared_ptr<eng::Material>& colour) const;
};

}  // namespace salon
