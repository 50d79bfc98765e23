// Coverage of pictures and the frame plan: what would not show is left out, and what is left
// draws the same pixels.
#include "engine/render/draw_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/render/coverage.h"
#include "tests/engine/render/picture_file.h"

namespace eng {
namespace {

// ---- Pictures ----------------------------------------------------------------------------

// A panel: a transparent margin, a half-transparent rim, an opaque middle.
Color32 panel(int x, int y) {
  const int d = std::min({x, y, 23 - x, 23 - y});
  const auto a = static_cast<std::uint8_t>(d < 4 ? 0 : d < 6 ? 128 : 255);
  return {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 100, a};
}
// A disc on a transparent square.
Color32 disc(int x, int y) {
  const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
  return {200, static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
          static_cast<std::uint8_t>(dx * dx + dy * dy < 49.0f ? 255 : 0)};
}
Color32 gradient(int x, int y) {
  return {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10), 50, 255};
}
// Lines of lettering of different widths, one to a band of rows, the middle one two words with a
// wide gap between them; clear of the edges.
Color32 lettering(int x, int y) {
  const bool in = (y >= 3 && y < 14 && x >= 10 && x < 23) ||
                  (y >= 17 && y < 31 && ((x >= 4 && x < 15) || (x >= 32 && x < 43))) ||
                  (y >= 33 && y < 45 && x >= 18 && x < 31);
  return {static_cast<std::uint8_t>(x * 5), 120, static_cast<std::uint8_t>(y * 5),
          static_cast<std::uint8_t>(in ? ((x + y) % 3 == 0 ? 160 : 255) : 0)};
}
Color32 nothing(int, int) {
  return {90, 90, 90, 0};
}

std::vector<std::uint8_t> bytes(int w, int h, Color32 (*pixel)(int, int)) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32 c = pixel(x, y);
      out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
  return out;
}

TEST(TextureCoverage, BandsHoldAllThatShowsAndTheOpaqueRectOnlyWhatIsOpaque) {
  struct Case {
    const char* name;
    int w, h;
    Color32 (*pixel)(int, int);
  };
  for (const Case& c : {Case{"panel", 24, 24, panel}, Case{"disc", 16, 16, disc},
                        Case{"lettering", 48, 48, lettering}, Case{"gradient", 32, 24, gradient},
                        Case{"nothing", 8, 8, nothing}}) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> px = bytes(c.w, c.h, c.pixel);
    const TextureCoverage cov = TextureCoverage::measure(px.data(), c.w, c.h);
    auto alpha = [&](int x, int y) {
      x = std::clamp(x, 0, c.w - 1), y = std::clamp(y, 0, c.h - 1);  // clamp to edge
      return px[(static_cast<std::size_t>(y) * c.w + x) * 4 + 3];
    };
    auto inside = [](const PixelRect& r, int x, int y) {
      return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
    };
    int visibleTexels = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const bool shown = std::any_of(cov.visible.begin(), cov.visible.end(),
                                       [&](const PixelRect& r) { return inside(r, x, y); });
        visibleTexels += shown;
        // Filtering at a texel reaches its neighbours: those must agree with the claim.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if (!shown) {
              EXPECT_EQ(alpha(x + dx, y + dy), 0) << x << "," << y;
            }
            if (inside(cov.opaqueRect, x, y)) {
              EXPECT_EQ(alpha(x + dx, y + dy), 255) << x << "," << y;
            }
          }
      }
    if (c.pixel == gradient) {
      EXPECT_TRUE(cov.opaque);
      EXPECT_EQ(cov.opaqueRect, (PixelRect{0, 0, 32, 24}));
    } else {
      EXPECT_FALSE(cov.opaque);
    }
    if (c.pixel == nothing) {
      EXPECT_TRUE(cov.visible.empty());
    }
    if (c.pixel == panel) {
      EXPECT_EQ(cov.opaqueRect, (PixelRect{7, 7, 10, 10}));
      EXPECT_LE(visibleTexels, 18 * 18);  // the margin is left out
    }
    if (c.pixel == lettering) {
      EXPECT_LE(visibleTexels, 15 * 13 + 2 * 13 * 16 + 15 * 14);  // and the gap between words
    }
  }
}

// ---- The plan ----------------------------------------------------------------------------

constexpr int kW = 64, kH = 48;

// A quad as the renderers make it: corners bottom-left first in window pixels (y down), the
// texture upright on it. `turn` in degrees about its centre.
void quad(DrawList& list, Texture* t, float x, float y, float w, float h,
          Color32 color = {255, 255, 255, 255}, float turn = 0.0f) {
  glm::vec2 c[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
  const glm::vec2 mid{x + w * 0.5f, y + h * 0.5f};
  const float a = glm::radians(turn);
  for (glm::vec2& p : c) {
    const glm::vec2 d = p - mid;
    p = mid +
        glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
  }
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.addQuad(t, c, uv, color);
}

// Draws a list exactly, as a GPU would: pixel centres inside a triangle (top-left rule, so a
// pixel on an edge two pieces share is drawn once), texture coordinates interpolated, bilinear
// filtering clamped to the edge, straight alpha blending. Returns RGB floats.
std::vector<glm::vec3> rasterise(const DrawList& list, bool clear) {
  std::vector<glm::vec3> screen(static_cast<std::size_t>(kW) * kH,
                                clear ? glm::vec3(0.2f, 0.4f, 0.6f) : glm::vec3(0.0f));
  auto texel = [](const Texture& t, int x, int y) {
    x = std::clamp(x, 0, t.width() - 1), y = std::clamp(y, 0, t.height() - 1);
    const std::uint8_t* p = &t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  };
  auto sample = [&](const Texture& t, glm::vec2 uv) {
    const float x = uv.x * static_cast<float>(t.width()) - 0.5f;
    const float y = uv.y * static_cast<float>(t.height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    return glm::mix(glm::mix(texel(t, x0, y0), texel(t, x0 + 1, y0), fx),
                    glm::mix(texel(t, x0, y0 + 1), texel(t, x0 + 1, y0 + 1), fx), fy);
  };
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (const DrawList::Batch& b : list.batches())
    for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
      const DrawVertex* t[3] = {&v[idx[i]], &v[idx[i + 1]], &v[idx[i + 2]]};
      const glm::dvec2 p0 = t[0]->position, p1 = t[1]->position, p2 = t[2]->position;
      const double area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
      if (area == 0.0) continue;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const glm::dvec2 c(x + 0.5, y + 0.5);
          double w[3];
          bool in = true;
          for (int e = 0; e < 3; ++e) {
            const glm::dvec2 a = e == 0   ? p1
                                 : e == 1 ? p2
                                          : p0,
                             d = (e == 0   ? p2
                                  : e == 1 ? p0
                                           : p1) -
                                 a;
            w[e] = (d.x * (c.y - a.y) - d.y * (c.x - a.x)) / area;
            const bool topLeft =
                area > 0 ? (d.y < 0 || (d.y == 0 && d.x > 0)) : (d.y > 0 || (d.y == 0 && d.x < 0));
            in = in && (w[e] > 0 || (w[e] == 0 && topLeft));
          }
          if (!in) continue;
          glm::vec2 uv(0.0f);
          glm::vec4 tint(0.0f);
          for (int k = 0; k < 3; ++k) {
            uv += static_cast<float>(w[k]) * t[k]->uv;
            tint += static_cast<float>(w[k]) *
                    glm::vec4(t[k]->color.r, t[k]->color.g, t[k]->color.b, t[k]->color.a) / 255.0f;
          }
          const glm::vec4 src = (b.texture ? sample(*b.texture, uv) : glm::vec4(1.0f)) * tint;
          glm::vec3& dst = screen[static_cast<std::size_t>(y) * kW + x];
          dst = b.style.opaque ? glm::vec3(src) : glm::mix(dst, glm::vec3(src), src.w);
        }
    }
  return screen;
}

// The pixels where the plan's picture differs from drawing `in` as it stands.
int pixelsThatDiffer(const DrawList& in, const DrawPlan& plan) {
  const std::vector<glm::vec3> plain = rasterise(in, true),
                               planned = rasterise(plan.list, plan.clear);
  int differ = 0;
  for (std::size_t k = 0; k < plain.size(); ++k)
    differ += glm::length(plain[k] - planned[k]) > 1e-3f;
  return differ;
}

std::set<Texture*> texturesOf(const DrawList& list) {
  std::set<Texture*> out;
  for (const DrawList::Batch& b : list.batches()) out.insert(b.texture);
  return out;
}

double pixelsOf(const DrawList& list) {
  double px = 0;
  const auto& v = list.vertices();
  const auto& i = list.indices();
  for (std::size_t k = 0; k < i.size(); k += 3)
    px += coveredPixels(v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position, kW, kH);
  return px;
}

class DrawPlanTest : public ::testing::Test {
 protected:
  std::shared_ptr<Texture> bg = test::picture("plan_bg", 32, 24, gradient);
  std::shared_ptr<Texture> panelPic = test::picture("plan_panel", 24, 24, panel);
  std::shared_ptr<Texture> discPic = test::picture("plan_disc", 16, 16, disc);
  std::shared_ptr<Texture> clearPic = test::picture("plan_nothing", 8, 8, nothing);
  std::shared_ptr<Texture> letters = test::picture("plan_letters", 48, 48, lettering);
  std::shared_ptr<Texture> block = test::picture("plan_block", 4, 4, [](int, int) {
    return Color32{255, 0, 0, 255};
  });
  std::shared_ptr<Texture> hidden = test::picture("plan_hidden", 4, 4, [](int, int) {
    return Color32{0, 255, 0, 255};
  });
  DrawList in;
  DrawPlan plan;
};

TEST_F(DrawPlanTest, LeavesOutWhatCannotBeSeenAndDrawsTheSamePixels) {
  quad(in, bg.get(), 0, 0, kW, kH);          // the whole screen, opaque, at 2x
  quad(in, hidden.get(), 16, 26, 8, 8);      // wholly behind the panel's opaque middle
  quad(in, discPic.get(), 100, 10, 16, 16);  // off the screen
  quad(in, panelPic.get(), 8, 18, 24, 24);   // texel for pixel
  quad(in, discPic.get(), 34, 4, 24, 24);    // scaled up, drawn through
  quad(in, discPic.get(), 40, 26, 16, 16, {255, 255, 255, 255}, 30.0f);  // turned
  quad(in, clearPic.get(), 0, 0, kW, kH);           // a layer with nothing in it
  quad(in, nullptr, 0, 0, kW, kH, {255, 0, 0, 0});  // a fully transparent flat layer
  quad(in, block.get(), 12, 26, 8, 8, {255, 255, 255, 255}, 0.0f);  // in the panel, on top
  planFrame(in, kW, kH, plan);

  EXPECT_FALSE(plan.clear);  // the background covers the screen
  EXPECT_EQ(texturesOf(plan.list),
            (std::set<Texture*>{bg.get(), panelPic.get(), discPic.get(), block.get()}));
  EXPECT_LT(pixelsOf(plan.list), 0.75 * pixelsOf(in));

  // Nothing that showed is lost, and no pixel is drawn twice: the same picture.
  EXPECT_EQ(pixelsThatDiffer(in, plan), 0);
}

TEST_F(DrawPlanTest, TurnedPicturesAreCutToPiecesThatMeetCornerToCorner) {
  quad(in, bg.get(), 0, 0, kW, kH);
  quad(in, letters.get(), 10, 2, 44, 44, {255, 255, 255, 255}, 25.0f);
  quad(in, discPic.get(), 40, 26, 16, 16, {255, 255, 255, 255}, 30.0f);  // shows up to its edge
  planFrame(in, kW, kH, plan);

  std::vector<const DrawVertex*> corners;  // of the lettering's pieces, four a piece
  int discQuads = 0;
  for (const DrawList::Batch& b : plan.list.batches())
    for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
      const std::uint32_t at[4] = {0, 1, 2, 5};
      for (std::uint32_t k : at)
        if (b.texture == letters.get())
          corners.push_back(&plan.list.vertices()[plan.list.indices()[i + k]]);
      discQuads += b.texture == discPic.get();
    }
  EXPECT_EQ(discQuads, 1);
  EXPECT_GT(corners.size(), 4u * 3);
  EXPECT_LT(pixelsOf(plan.list) - kW * kH, 0.6 * (pixelsOf(in) - kW * kH - 16 * 16));
  // No corner lies inside another piece's edge.
  for (std::size_t p = 0; p < corners.size(); p += 4)
    for (int e = 0; e < 4; ++e) {
      const glm::vec2 a = corners[p + e]->position, d = corners[p + (e + 1) % 4]->position - a;
      for (const DrawVertex* c : corners) {
        const float t = glm::dot(c->position - a, d) / glm::dot(d, d);
        const glm::vec2 off = c->position - a - t * d;
        EXPECT_FALSE(t > 1e-3f && t < 1.0f - 1e-3f && glm::length(off) < 1e-3f)
            << "piece " << p / 4 << " edge " << e;
      }
    }
  EXPECT_EQ(pixelsThatDiffer(in, plan), 0);
}

TEST_F(DrawPlanTest, OpaquePicturesAreUnblendedAndTexelForPixelOnesPointSampled) {
  quad(in, bg.get(), 0, 0, kW, kH);                        // opaque, at 2x: unblended, filtered
  quad(in, bg.get(), 0, 0, 32, 24, {255, 255, 255, 200});  // faded: blended; one to one
  quad(in, bg.get(), 40, 30, 16, 12);                      // one to one on the half-size copy
  quad(in, panelPic.get(), 8, 18, 24, 24);                 // translucent, one to one
  quad(in, panelPic.get(), 36.5f, 18, 24, 24);             // half a pixel off: filtered
  quad(in, nullptr, 40, 2, 10, 10, {9, 9, 9, 255});        // flat and opaque
  planFrame(in, kW, kH, plan);
  std::vector<std::pair<Texture*, DrawStyle>> styles;
  for (const DrawList::Batch& b : plan.list.batches()) styles.emplace_back(b.texture, b.style);
  const std::vector<std::pair<Texture*, DrawStyle>> expected = {
      {bg.get(), {true, false, false}},        {bg.get(), {false, true, false}},
      {bg.get(), {true, false, true}},         {panelPic.get(), {false, true, false}},
      {panelPic.get(), {false, false, false}}, {nullptr, {true, false, false}}};
  EXPECT_EQ(styles, expected);
}

TEST_F(DrawPlanTest, TheScreenIsClearedUnlessAnOpaquePictureCoversAllOfIt) {
  struct Case {
    float x;
    Color32 color;
    bool clear;
  };
  for (const Case& c : {Case{0, {255, 255, 255, 255}, false}, Case{1, {255, 255, 255, 255}, true},
                        Case{0, {255, 255, 255, 254}, true}}) {
    in.clear();
    quad(in, bg.get(), c.x, 0, kW, kH, c.color);
    planFrame(in, kW, kH, plan);
    EXPECT_EQ(plan.clear, c.clear) << c.x << " " << int(c.color.a);
  }
}

}  // namespace
}  // namespace eng
