#pragma once
// The way into the album from another screen: Open() remembers where the child came from, for
// the album's home button, and opens the album at once (it is a screen of pictures, not a
// station: no loading screen before it). With `showWith` set, the link's button shows only
// while that object does, so that it goes away with the screen's own buttons (the main menu's
// exit box and notice hide those).

#include "engine/core/component.h"

namespace salon {

class AlbumLink : public eng::Component {
 public:
  int albumScene = 9;                   // the album's build index
  int returnTo = -1;                    // where the album's home leads; -1: the scene it is in
  eng::GameObject* button = nullptr;    // the link's button
  eng::GameObject* showWith = nullptr;  // shown while this is; always when not set

  /// Bound to the album button.
  void Open();
  void update() override;

  /// The build index the album's home leads to; `fallback` when no link opened it (a run
  /// that starts in the album).
  static int cameFrom(int fallback);

 private:
  static inline int cameFrom_ = -1;
  bool opening_ = false;
};

}  // namespace salon
