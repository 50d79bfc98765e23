// Camera conversions and world bounds: pure math, no window.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

// Checks the camera's conversions between screen and world, the world bounds of sprite and mesh
// renderers, and the rules for material copies and line points. Each test builds its objects in a
// Runtime of its own, sets their transforms and compares the results with values worked out by
// hand. Screen's size is static state that the camera conversions depend on, so the camera tests
// set it before converting anything. Vectors that come out of float math are mostly compared
// through expectNear, component by component.
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, ScreenAndWorldRoundTripOnAnyScreen) {
  struct Case {
    float w, h;
    glm::vec3 camPos;
    float angleZ;
    float size;
  };
  const Case cases[] = {{540, 960, {0, 0, -10}, 0, 5},
                        {1080, 1920, {3, -2, -10}, 0, 7.5f},
                        {960, 540, {1, 1, -5}, 30, 2},
                        {1, 1, {0, 0, -10}, 0, 5}};
  for (const Case& c : cases) {
    Runtime rt;
    Screen::setSize(int(c.w), int(c.h));
    auto& cam = rt.createObject("cam").addComponent<Camera>();
    cam.orthographicSize = c.size;
    cam.transform().localPosition = c.camPos;
    cam.transform().setLocalEulerAngles({0, 0, c.angleZ});
    // The points lie at different depths on purpose: the round trip only holds if the screen
    // point's z carries the depth along with the pixel position.
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(-4.5f, 3.25f, 2), glm::vec3(7, -9, 0)}) {
      const glm::vec3 screen = cam.worldToScreenPoint(world);
      expectNear(cam.screenToWorldPoint(screen), world);
    }
    // The centre of the screen is on the camera's axis; the top edge is orthographicSize up.
    const glm::vec3 centre = cam.screenToWorldPoint({c.w / 2.0f, c.h / 2.0f, 10});
    // A screen point's z is the distance from the camera along its forward axis, +z, so z 10 lands
    // ten units ahead of it.
    expectNear(centre, c.camPos + cam.transform().rotation() * glm::vec3(0, 0, 10));
    // Only for an unturned camera does "up" on the screen equal world y; at 30 degrees the y
    // offset would be size * cos(30), about 1.73 for size 2.
    if (c.angleZ == 0) {
      const glm::vec3 top = cam.screenToWorldPoint({c.w / 2.0f, c.h, 0});
      EXPECT_NEAR(top.y - c.camPos.y, c.size, 1e-4f);
    }
  }
}

TEST(Camera, RayThroughAScreenPointHitsTheWorldPointBehindIt) {
  Runtime rt;
  Screen::setSize(540, 960);
  auto& cam = rt.createObject("cam").addComponent<Camera>();
  cam.transform().localPosition = {0, 0, -10};
  const glm::vec3 target(1.5f, -2.0f, 0.0f);
  const Ray ray = cam.screenPointToRay(glm::vec2(cam.worldToScreenPoint(target)));
  // The ray carries no depth, so t is solved for the plane z = 0. Dividing by direction.z makes
  // this work whatever the direction's length.
  const float t = (target.z - ray.origin.z) / ray.direction.z;
  expectNear(ray.origin + ray.direction * t, target);
}

// A sprite of w / ppu by h / ppu world units; the pivot is a fraction of that size, with (0, 0) at
// the bottom left.
std::shared_ptr<Sprite> sprite(int w, int h, float ppu, glm::vec2 pivot) {
  auto s = Sprite::fromTexture(std::make_shared<Texture>(w, h), ppu, pivot);
  return s;
}

TEST(SpriteRenderer, BoundsOfARotatedScaledSpriteAreTheBoxOfItsQuad) {
  Runtime rt;
  auto& o = rt.createObject("strand");
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = sprite(200, 100, 100, {0.5f, 0.0f});  // 2 x 1 units, pivot at the bottom edge
  o.transform().localPosition = {10, 20, 0};
  o.transform().localScale = {1, 3, 1};
  o.transform().setLocalEulerAngles({0, 0, 90});
  Bounds b = r.bounds();
  // Scaled: x -1..1, y 0..3; turned a quarter to the left: x -3..0, y -1..1.
  expectNear(b.center, {8.5f, 20, 0});
  expectNear(b.extents, {1.5f, 1, 0});
  // The box spans x 7..10 and y 19..21 and has no depth, so contains must count a point on the
  // limit in z as inside.
  EXPECT_TRUE(b.contains({7.1f, 20.9f, 0}));
  EXPECT_FALSE(b.contains({10.1f, 20, 0}));

  o.transform().localScale = {1, 1, 1};
  r.sprite = sprite(100, 100, 100, {0.5f, 0.5f});
  o.transform().setLocalEulerAngles({0, 0, 45});
  b = r.bounds();
  // A unit square turned by 45 degrees reaches half its diagonal each way: sqrt(2) / 2 = 0.70711.
  expectNear(b.extents, {0.70711f, 0.70711f, 0});
}

TEST(SpriteRenderer, AFlatZScaleKeepsTheQuadItsBoundsAndItsDrawing) {
  Runtime rt;
  auto& o = rt.createObject("strand");
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = sprite(200, 100, 100, {0.5f, 1.0f});  // 2 x 1 units hanging from its top edge
  o.transform().localPosition = {1, 2, 0};
  // A z scale of 0 makes the object's matrix impossible to invert, so bounds and drawing must work
  // without its inverse. The quad hangs from y 2 down by 1 * 2 units to y 0, and spans x 0..2.
  o.transform().localScale = {1, 2, 0};
  const Bounds b = r.bounds();
  expectNear(b.center, {1, 1, 0});
  expectNear(b.extents, {1, 1, 0});
  EXPECT_TRUE(b.contains({0.2f, 0.5f, 0}));
  DrawList list;
  r.draw(list);
  ASSERT_EQ(list.vertices().size(), 4u);
  // Vertex 0 is the bottom-left corner and vertex 2 the one diagonally opposite. No camera takes
  // part, so draw gives positions in world units.
  EXPECT_EQ(list.vertices()[0].position, glm::vec2(0, 0));
  EXPECT_EQ(list.vertices()[2].position, glm::vec2(2, 2));
}

TEST(SpriteRenderer, BoundsFollowTheParentChain) {
  Runtime rt;
  auto& parent = rt.createObject("arm");
  parent.transform().localPosition = {2, 0, 0};
  parent.transform().localScale = {2, 2, 1};
  auto& child = rt.createObject("hand", &parent.transform());
  child.transform().localPosition = {1, 0, 0};
  auto& r = child.addComponent<SpriteRenderer>();
  r.sprite = sprite(100, 100, 100, {0.5f, 0.5f});
  const Bounds b = r.bounds();
  // The parent's scale applies to the child's offset as well as its size: 2 + 2 * 1 = 4 for the
  // centre, and half of 1 * 2 = 1 for the extents.
  expectNear(b.center, {4, 0, 0});
  expectNear(b.extents, {1, 1, 0});
}

TEST(Renderers, WithoutAnythingToDrawBoundsAreEmptyAtTheObject) {
  Runtime rt;
  auto& o = rt.createObject("o");
  o.transform().localPosition = {1, 2, 3};
  // Neither a sprite nor a mesh is set, so the bounds must fall back to the object's position; a
  // box at the world's origin would be wrong here.
  const Bounds s = o.addComponent<SpriteRenderer>().bounds();
  const Bounds m = o.addComponent<MeshRenderer>().bounds();
  expectNear(s.center, {1, 2, 3});
  expectNear(s.size(), glm::vec3(0));
  expectNear(m.center, {1, 2, 3});
}

TEST(MeshRenderer, BoundsAreTheBoxOfTheMovedMesh) {
  Runtime rt;
  auto& o = rt.createObject("canvas");
  // The renderer takes its mesh from the MeshFilter on the same object. The 4 x 2 quad scaled by
  // 0.5 and 2 measures 2 x 4.
  o.addComponent<MeshFilter>().mesh = Mesh::quad(4, 2);
  auto& r = o.addComponent<MeshRenderer>();
  o.transform().localPosition = {1, 1, 0};
  o.transform().localScale = {0.5f, 2, 1};
  const Bounds b = r.bounds();
  expectNear(b.size(), {2, 4, 0});
  expectNear(b.center, {1, 1, 0});
}

TEST(MeshRenderer, MaterialGivesTheRendererItsOwnCopy) {
  Runtime rt;
  auto shared = std::make_shared<Material>();
  auto tex = std::make_shared<Texture>(2, 2);
  shared->setTexture("_MainTex", tex);
  auto& a = rt.createObject("a").addComponent<MeshRenderer>();
  auto& b = rt.createObject("b").addComponent<MeshRenderer>();
  a.sharedMaterial = b.sharedMaterial = shared;

  // The first call to material() copies the shared material, and later calls return that same
  // copy. Edits through it must therefore not reach `shared`, which b still uses.
  Material& own = a.material();
  own.color = {1, 0, 0, 1};
  own.setTexture("_MainTex", nullptr);
  EXPECT_EQ(&a.material(), &own);  // the same instance from then on
  EXPECT_EQ(shared->color, Color(1.0f));
  EXPECT_EQ(b.sharedMaterial->mainTexture(), tex);

  auto swapped = std::make_shared<Material>();
  // A slot set to null still counts as present for hasTexture, which makes it a cheap mark to
  // recognise the copied material by.
  swapped->setTexture("_BumpMap", nullptr);
  a.setMaterial(swapped);
  EXPECT_TRUE(a.material().hasTexture("_BumpMap"));
  EXPECT_NE(&a.material(), swapped.get());  // swapping, then asking, copies the new one
}

TEST(LineRenderer, PointsOutsideTheLineAreRefused) {
  Runtime rt;
  auto& line = rt.createObject("line").addComponent<LineRenderer>();
  // A new line already has two points, so 0 and 1 are the valid indices. Writing to 2 or -1 is
  // ignored and does not make the line grow.
  line.setPosition(1, {3, 4, 0});
  line.setPosition(2, {9, 9, 9});
  line.setPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.getPosition(1), glm::vec3(3, 4, 0));
}

}  // namespace
}  // namespace eng
