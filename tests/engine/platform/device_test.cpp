/*
 * Checks small platform services: link encoding, network reachability, opening a link, quitting,
 * build settings and random numbers. Where an answer depends on the machine, the tests supply
 * their own input, as with the interface lists, or look at the log instead. Several touch
 * process-wide state, such as SDL's video subsystem and the random seed.
 */
#include "engine/platform/device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

using eng::Device;

TEST(UrlEncode, KeepsUnreservedBytesAndEncodesTheRest) {
  // Encoding goes byte by byte with capital hex digits: a two-byte character becomes two escapes,
  // and a space becomes %20, not a plus. The last input gives its length, since its first byte is
  // zero.
  const std::pair<std::string, std::string> cases[] = {
      {"org.example.sparklesalon", "org.example.sparklesalon"},
      {"A-Z_a~z.09", "A-Z_a~z.09"},
      {"", ""},
      {"a b&c=d/e?f#g", "a%20b%26c%3Dd%2Fe%3Ff%23g"},
      {"100%+", "100%25%2B"},
      {"\xC3\xA9", "%C3%A9"},
      {std::string("\0\x7f", 2), "%00%7F"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(eng::urlEncode(in), out) << in;
}

// A hand-made interface list in getifaddrs' shape.
struct Interfaces {
  struct Entry {
    std::string name;
    unsigned flags;
    int family;  // 0: no address
  };
  explicit Interfaces(std::vector<Entry> entries) : entries_(std::move(entries)) {
    // Both vectors get their full size before any pointer into them is taken; growing them later
    // would leave the links dangling. A copy's nodes would still point into the source object.
    nodes_.resize(entries_.size());
    addrs_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
      ifaddrs& node = nodes_[i];
      node.ifa_name = entries_[i].name.data();
      node.ifa_flags = entries_[i].flags;
      addrs_[i].ss_family = static_cast<sa_family_t>(entries_[i].family);
      // A null address is how getifaddrs shows an interface without one.
      node.ifa_addr = entries_[i].family ? reinterpret_cast<sockaddr*>(&addrs_[i]) : nullptr;
      node.ifa_next = i + 1 < entries_.size() ? &nodes_[i + 1] : nullptr;
    }
  }
  const ifaddrs* list() const { return nodes_.empty() ? nullptr : nodes_.data(); }

  std::vector<Entry> entries_;
  std::vector<ifaddrs> nodes_{};
  std::vector<sockaddr_storage> addrs_{};
};

TEST(Reachability, NeedsANonLoopbackInterfaceThatIsUpWithAnAddress) {
  const unsigned up = IFF_UP | IFF_RUNNING;
  // An IPv4 or IPv6 address counts, but AF_PACKET is only a link-layer address, so eth0 with just
  // that is not reachable.
  const std::pair<std::vector<Interfaces::Entry>, bool> cases[] = {
      {{}, false},
      {{{"lo", up | IFF_LOOPBACK, AF_INET}, {"lo", up | IFF_LOOPBACK, AF_INET6}}, false},
      {{{"lo", up | IFF_LOOPBACK, AF_INET}, {"wlan0", up, AF_INET}}, true},
      {{{"eth0", up, AF_INET6}}, true},
      {{{"eth0", 0, AF_INET}}, false},
      {{{"eth0", up, 0}, {"eth0", up, AF_PACKET}}, false},
  };
  for (auto& [entries, expected] : cases) {
    Interfaces interfaces(entries);
    EXPECT_EQ(Device::isNetworkReachable(interfaces.list()), expected)
        << entries.size() << " interfaces";
  }
}

TEST(Reachability, AsksTheRealDeviceWithoutCrashing) {
  eng::LogCapture log;
  (void)Device::isNetworkReachable();
  // The answer depends on the machine, so only the absence of an error line is checked.
  EXPECT_EQ(log.count("getifaddrs"), 0);
}

TEST(OpenUrl, HeadlessRunsOnlyLogTheLink) {
  const std::string url = "https://store.example.org/store/apps/details?id=x";
  {
    eng::LogCapture log;
    Device::openUrl(url);
    EXPECT_EQ(log.count("headless"), 1);
    EXPECT_TRUE(log.contains(url));
  }
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // With a real video driver the next call might open a browser, so the test stops here then.
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
  {
    eng::LogCapture log;
    Device::openUrl(url);
    EXPECT_EQ(log.count("headless"), 1);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Quit, RunsTheRuntimesQuitListenersOnce) {
  eng::Runtime runtime;
  int heard = 0;
  runtime.addQuitListener([&] { ++heard; });
  Device::quit();
  Device::quit();
  // The second quit calls no listener again.
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(runtime.quitRequested());
}

TEST(BuildSettings, ComeFromTheBuild) {
  EXPECT_EQ(Device::applicationId(), TEST_APP_ID);
  EXPECT_EQ(Device::storeHost(), TEST_STORE_HOST);
  EXPECT_FALSE(Device::appVersion().empty());
}

TEST(Random, StaysInRangeAndRepeatsFromASeed) {
  // The ends may come in either order, as in {2, -2}, and both may be drawn.
  const std::pair<float, float> ranges[] = {{0.5f, 1.0f}, {-3.0f, 3.0f}, {2.0f, -2.0f}};
  for (auto [lo, hi] : ranges) {
    for (int i = 0; i < 1000; ++i) {
      float v = eng::Random::range(lo, hi);
      EXPECT_GE(v, std::min(lo, hi));
      EXPECT_LE(v, std::max(lo, hi));
    }
  }
  EXPECT_EQ(eng::Random::range(0.25f, 0.25f), 0.25f);

  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) values.push_back(eng::Random::range(0.0f, 1.0f));
    return values;
  };
  eng::Random::seed(42);
  auto first = draw();
  eng::Random::seed(42);
  EXPECT_EQ(draw(), first);
  // Not reseeded, so the sequence goes on and gives other numbers.
  EXPECT_NE(draw(), first);
}

}  // namespace
