#pragma once
// A screen at rest. Once nobody has touched the game for a quiet spell, the loops that only
// decorate a screen (a bobbing title, a pulsing hint, sparkles that never end) ease to a stop, so
// that frame after frame shows the same picture and the window presents none of them. The
// first input brings them back, easing in from that very frame.
//
// The runtime owns one and advances it every frame, after input, in game time; the input
// backend calls wake() when the player does anything, and a scene coming in counts too, so
// that every new screen shows its loops for a whole quiet spell first. Ambient loops scale
// their motion by ambient().
//
// Ambient loops may also move at a lower rate than the frames come (setAmbientRate): they then
// advance by ambientStep(), all in the same frames, and a screen with nothing else moving
// draws and presents only those frames.

namespace eng {

class Rest {
 public:
  /// Seconds the ambient loops take to ease to a stop, and to come back after a touch.
  static constexpr float kStopSeconds = 1.5f;
  static constexpr float kStartSeconds = 0.3f;

  /// Steps a second for the ambient loops; 0 or less (the default): every frame.
  void setAmbientRate(float hz);
  float ambientRate() const { return rate_; }

  /// Seconds without input before the screen rests; 0 or less (the default): never.
  void setQuietSeconds(float seconds) { quiet_ = seconds; }
  float quietSeconds() const { return quiet_; }

  /// Someone is there: input arrived, or a new scene came in.
  void wake() { woken_ = true; }
  /// Once a frame, after input: `seconds` of game time passed.
  void advance(float seconds);

  /// How much of their motion the ambient loops show: 1 while the screen is played with,
  /// easing to 0 after the quiet spell; smooth at both ends. Changes only in ambient steps.
  float ambient() const { return shown_; }
  /// Game seconds the ambient loops move on in this frame: the frame time, or at a lower
  /// ambient rate the whole steps that this frame completed (often 0); the frame of a touch
  /// that ends a rest always moves them.
  double ambientStep() const { return step_; }
  /// The ambient loops have come to a stop.
  bool resting() const { return level_ <= 0.0f && shown_ <= 0.0f; }

 private:
  float rate_ = 0.0f;
  double time_ = 0.0;    // game seconds advanced
  double origin_ = 0.0;  // where the ambient steps are counted from
  long steps_ = 0;       // whole ambient steps since origin_
  double step_ = 0.0;    // ambientStep()
  float shown_ = 1.0f;   // ambient() as of the last step
  float quiet_ = 0.0f;
  float idle_ = 0.0f;   // game seconds since the last wake
  float level_ = 1.0f;  // moves linearly; ambient() eases it
  bool woken_ = false;  // wake() since the last advance()
};

}  // namespace eng
