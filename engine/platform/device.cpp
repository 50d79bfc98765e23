/*
 * Answers what the game asks of the machine: network state, opening links, quitting, build
 * identity, URL encoding and random numbers. The functions stand alone apart from Random, whose
 * two methods share one locked generator. In the browser build the page reports the network state;
 * elsewhere the interface list is walked.
 */
#include "engine/platform/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstring>
#include <mutex>
#include <random>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {

bool headless() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

struct Generator {
  std::mutex mutex;
  // Seeded from the system's random device, so runs differ until Random::seed is called.
  std::mt19937 engine{std::random_device{}()};
};

Generator& generator() {
  static Generator g;
  return g;
}

}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" int salon_network_online();  // web_platform.js

// The page has no interface list; the browser says whether it is online.
bool Device::isNetworkReachable() {
  return salon_network_online() != 0;
}
#else
bool Device::isNetworkReachable() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    logWarning(std::string("network: getifaddrs failed: ") + std::strerror(errno));
    return false;
  }
  bool reachable = isNetworkReachable(list);
  ::freeifaddrs(list);
  return reachable;
}
#endif

bool Device::isNetworkReachable(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // ifa_addr may be null, so it is tested before sa_family is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0)
      continue;
    // The list can also hold link-layer entries, which do not count: an interface that is up but
    // has no IP address does not make the network reachable.
    if (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6) return true;
  }
  return false;
}

void Device::openUrl(std::string_view url) {
  const std::string link(url);
  if (headless()) {
    logInfo("openurl (headless, not opened) " + link);
    return;
  }
  logInfo("openurl " + link);
  if (SDL_OpenURL(link.c_str()) != 0) logError("openurl failed: " + std::string(SDL_GetError()));
}

void Device::quit() {
  if (Runtime* runtime = Runtime::currentOrNull())
    runtime->quit();
  else
    logWarning("quit: no runtime");
}

std::string_view Device::applicationId() {
  return SALON_APP_ID;
}

std::string_view Device::storeHost() {
  return SALON_STORE_HOST;
}

std::string_view Device::appVersion() {
  return SALON_APP_VERSION;
}

std::string urlEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    // char may be signed; as unsigned, the byte 0xC3 gives the indexes 12 and 3, hence %C3, and
    // not a negative index.
    auto byte = static_cast<unsigned char>(ch);
    bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                      (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.' || ch == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

float Random::range(float min, float max) {
  Generator& g = generator();
  std::lock_guard lock(g.mutex);
  float unit = std::generate_canonical<float, 24>(g.engine);
  // Swapped bounds work as well: from 10 to 2, a unit of 0.25 gives 10 - 8 * 0.25 = 8.
  return min + (max - min) * unit;
}

void Random::seed(std::uint32_t value) {
  Generator& g = generator();
  std::lock_guard lock(g.mutex);
  g.engine.seed(value);
}

}  // namespace eng
