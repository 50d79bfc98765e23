#pragma once
// The sound device and the switches that apply to every sound: mute (the M key, remembered in
// the preference "Muted") and pause (window focus lost, app in the background).
//
// Both follow the input layer by themselves (its events and its pause notice). The device opens
// on first use at 44100 Hz. When it cannot be opened the game runs silent:
// one log line, and every source behaves as if its sounds had ended.

#include <string>
#include <vector>

namespace eng {

class AudioClip;

class Audio {
 public:
  static constexpr int kFrequency = 44100;
  /// Mixer channels at most; past that, sounds are dropped (logged once) rather than mixing
  /// a pile-up from a hundred taps a second.
  static constexpr int kMaxChannels = 64;

  static Audio& instance();

  /// Opens the device unless that was tried before; true when sound can play.
  bool open();
  bool available() const { return available_; }
  /// Stops every sound and closes the device; the next open() tries again. Call it with no
  /// audio source alive (shutdown, tests).
  void close();

  bool muted() const { return muted_; }
  void setMuted(bool value);
  void toggleMute() { setMuted(!muted_); }

  /// Pauses or resumes every channel; sounds started while paused wait too.
  void setPaused(bool value);
  bool paused() const { return paused_; }

  // ---- Channels, for AudioSource ---------------------------------------------------------
  /// A channel that nothing else will play on until released; -1 without a device.
  int reserveChannel();
  void releaseChannel(int channel);
  /// Plays `clip` on `channel` (-1: on any free unreserved channel) in group `group`. Returns
  /// the channel, or -1 when nothing plays (silent clip, no device).
  int play(int channel, int group, const AudioClip& clip, bool loop, float volume);
  void stopChannel(int channel);
  void stopGroup(int group);
  /// True while `channel` plays `clip` (also while paused).
  bool isPlaying(int channel, const AudioClip& clip) const;
  void setVolume(int channel, float volume);
  int newGroup() { return nextGroup_++; }

 private:
  Audio();
  int freeChannel();

  bool tried_ = false;
  bool subsystem_ = false;  // SDL's audio subsystem is ours to quit
  bool available_ = false;
  bool muted_ = false;
  bool paused_ = false;
  bool reportedFull_ = false;
  int nextGroup_ = 1;
  std::vector<bool> reserved_;  // one per allocated mixer channel
};

}  // namespace eng
