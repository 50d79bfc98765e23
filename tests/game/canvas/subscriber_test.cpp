// A coverage subscriber runs inside the stamp that measured, while a line of stamps is still
// under way. Whatever it does to its canvas there, the line must go on painting only memory the
// canvas owns now, and the running transparent count, the buffers and the texture must agree
// afterwards. Run under the sanitizers, this is what keeps the watchers' clearing calls safe.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/canvas/canvas_fixture.h"

using namespace salon;

namespace salon::test {
namespace {

// Acts on the first report it hears, then only counts.
class Meddler : public eng::Component {
 public:
  std::function<void(Meddler&, PelsinMasking&)> act;
  PelsinMasking* canvas = nullptr;
  int* heard = nullptr;  // outside: the meddler may be destroyed
  void koibnaam(float) {
    if ((*heard)++ == 0) act(*this, *canvas);
  }
};

TEST_F(CanvasTest, ASubscriberMayChangeItsCanvasInTheMiddleOfALine) {
  struct Case {
    const char* what;
    std::function<void(Meddler&, PelsinMasking&)> act;
    int reports;  // heard by the meddler over the stroke
    bool alive;   // the canvas is still there after the frame
  };
  // A new size moves the buffers: a larger one frees the old memory, a smaller one shrinks
  // the bounds under the rest of the line.
  const auto halves = [](int x, int) -> std::uint8_t { return x % 2 ? 0 : 255; };
  const Image small = makeImage(40, 24, halves), large = makeImage(300, 280, halves);
  const Case cases[] = {
      {"restores the image", [](Meddler&, PelsinMasking& c) { c.ClearImageWithImage(); }, 2, true},
      {"clears the alpha", [](Meddler&, PelsinMasking& c) { c.ClearImageWithAlphaZero(); }, 2,
       true},
      {"re-initialises", [](Meddler&, PelsinMasking& c) { c.InitializeEverything(); }, 2, true},
      {"takes a smaller image",
       [&small](Meddler&, PelsinMasking& c) { c.SetCanvasImage(textureOf(small)); }, 2, true},
      {"takes a larger image",
       [&large](Meddler&, PelsinMasking& c) { c.SetCanvasImage(textureOf(large)); }, 2, true},
      {"unsubscribes",
       [](Meddler& m, PelsinMasking& c) {
         c.OnPrecentageAlphaChange.unsubscribe(m, &Meddler::koibnaam);
       },
       1, true},
      {"disables the canvas", [](Meddler&, PelsinMasking& c) { c.setEnabled(false); }, 2, true},
      {"deactivates its object",
       [](Meddler&, PelsinMasking& c) { c.gameObject().SetActive(false); }, 2, true},
      {"destroys its object",
       [](Meddler&, PelsinMasking& c) { c.gameObject().runtime().destroy(c.gameObject()); }, 2,
       false},
  };
  const Image mask = makeImage(
      256, 256, [](int x, int y) -> std::uint8_t { return (x / 16 + y / 16) % 3 ? 255 : 0; });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto& c = makeCanvas(&mask, [](PelsinMasking& p) {
      p.isInitialAlphaZero = true;
      p.paintColor = {0, 0, 0, 255};
    });
    auto& m = c.gameObject().addComponent<Meddler>();
    m.canvas = &c;
    m.act = k.act;
    int heard = 0;
    m.heard = &heard;
    c.OnPrecentageAlphaChange.subscribe(m, &Meddler::koibnaam);
    const eng::ObjectId id = c.gameObject().id();

    // One stamp at the press, then a stamp at the far end and 68 along the diagonal: reports
    // come with the 30th and the 60th stamp, both inside the line.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    frame();
    mouse(SDL_MOUSEMOTION, 250, 250);
    frame();
    mouse(SDL_MOUSEBUTTONUP, 250, 250);
    frame();

    EXPECT_EQ(heard, k.reports);
    ASSERT_EQ(rt.object(id) != nullptr, k.alive);
    if (!k.alive) continue;
    EXPECT_EQ(c.pixels.size(), static_cast<std::size_t>(c.texWidth) * c.texHeight * 4);
    EXPECT_EQ(MaskRaster::countTransparent(c.pixels), c.transparentPixels());
    EXPECT_EQ(slotTexture()->pixels(), c.pixels);
    rt.destroy(c.gameObject());
    frame();
  }
}

}  // namespace
}  // namespace salon::test
