#pragma once
// What the game asks of the device: network reachability, links, quitting, its own identity and
// random numbers. Main thread, except Random, which is safe anywhere.

#include <cstdint>
#include <string>
#include <string_view>

struct ifaddrs;

namespace eng {

struct Device {
  /// True when some network interface other than loopback is up with an address. Says nothing
  /// about whether a particular server answers.
  static bool isNetworkReachable();
  /// The same test over a given interface list (getifaddrs' format).
  static bool isNetworkReachable(const ifaddrs* interfaces);

  /// Opens `url` in the system's browser. Headless runs (no video, or the dummy or offscreen
  /// driver) only log it, so tests never start a browser.
  static void openUrl(std::string_view url);

  /// Asks the running runtime to quit; its quit listeners run at once, before this returns.
  static void quit();

  /// The application identifier of this build (the SALON_APP_ID build setting).
  static std::string_view applicationId();
  /// The web address of the store that hosts the application page (SALON_STORE_HOST).
  static std::string_view storeHost();
  /// The version of this build, e.g. "0.1.0".
  static std::string_view appVersion();
};

/// Percent-encodes `value` for a URL query: every byte but A-Z a-z 0-9 - _ . ~ becomes %XX.
std::string urlEncode(std::string_view value);

/// Uniform random numbers from one process-wide generator.
struct Random {
  /// A number between `min` and `max` (either order; `min` when they are equal).
  static float range(float min, float max);
  /// Restarts the generator at a fixed point, so that tests and headless runs repeat.
  static void seed(std::uint32_t value);
};

}  // namespace eng
