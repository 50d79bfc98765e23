/*
 * Casts rays at flat quads and checks the texture coordinate, distance, point, normal and object
 * that come back. Each test builds its quads in the fixture's runtime, changes them through their
 * components and casts with no frame run in between, so a new transform, mesh or enabled flag has
 * to count at once.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"

using eng::GameObject;
using eng::Physics;
using eng::Ray;
using eng::RaycastHit;

namespace {

class RaycastTest : public ::testing::Test {
 protected:
  // A 2 x 2 quad with its collider built from the object's MeshFilter.
  GameObject& quad(const char* name, int layer = 0) {
    GameObject& o = rt.createObject(name);
    o.layer = layer;
    o.addComponent<eng::MeshFilter>().mesh = eng::Mesh::quad(2.0f, 2.0f);
    o.addComponent<eng::MeshCollider>();
    return o;
  }
  // Starts ten units before the target, so a direction of length 1 makes the expected hit distance
  // 10.
  static Ray along(glm::vec3 target, glm::vec3 direction) {
    return Ray{target - direction * 10.0f, direction};
  }

  eng::Runtime rt;
};

}  // namespace

TEST_F(RaycastTest, TextureCoordinatesOnAMovedTurnedAndScaledQuad) {
  GameObject& q = quad("Canvas");
  q.transform().localPosition = {1.0f, 2.0f, 3.0f};
  q.transform().localScale = {2.0f, 1.0f, 1.0f};
  struct Case {
    glm::vec3 euler;
    glm::vec3 direction;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 0, 1}},
      {{0, 50, 30}, {0, 0, 1}},  // tilted away from the camera
      {{0, 180, 0}, {0, 0, 1}},  // seen from behind
      {{20, -30, 10}, glm::normalize(glm::vec3(0.3f, -0.2f, 1.0f))},
  };
  // Local points on the quad and their texture coordinates (u with x, v with y, 0 at -1).
  const glm::vec3 locals[] = {{0.5f, -0.25f, 0}, {-0.9f, 0.9f, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    q.transform().setLocalEulerAngles(c.euler);
    for (glm::vec3 local : locals) {
      // Local (0.5, -0.25) must give (0.75, 0.375) under every transform, since the mapping uses
      // the quad's own axes. (0, 0) lies on the diagonal that the two triangles share, where a hit
      // must not slip through.
      const glm::vec3 target = q.transform().transformPoint(local);
      RaycastHit hit;
      ASSERT_TRUE(Physics::raycast(along(target, c.direction), hit)) << c.euler.y;
      EXPECT_NEAR(hit.textureCoord.x, local.x * 0.5f + 0.5f, 1e-4f);
      EXPECT_NEAR(hit.textureCoord.y, local.y * 0.5f + 0.5f, 1e-4f);
      EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
      EXPECT_NEAR(glm::length(hit.point - target), 0.0f, 1e-3f);
      EXPECT_EQ(hit.gameObject, &q);
      // The normal faces back along the ray, also for the quad seen from behind.
      EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f);
    }
  }
  RaycastHit miss;
  // Local x 1.1 is just past the quad's edge at 1, under the last case's rotation.
  EXPECT_FALSE(
      Physics::raycast(along(q.transform().transformPoint({1.1f, 0, 0}), {0, 0, 1}), miss));
}

TEST_F(RaycastTest, TheLayerMaskChoosesAndTheNearestHitWins) {
  GameObject& back = quad("Back", 0);
  GameObject& front = quad("Front", 3);
  front.transform().localPosition.z = -1.0f;
  const Ray ray{{0.2f, 0.2f, -10.0f}, {0, 0, 1}};
  RaycastHit hit;
  // With no mask given, layers 0 and 3 both take part: Front at z -1 is 9 units away, Back 10.
  ASSERT_TRUE(Physics::raycast(ray, hit));
  EXPECT_EQ(hit.gameObject, &front);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  ASSERT_TRUE(Physics::raycast(ray, hit, 1u << 0));
  EXPECT_EQ(hit.gameObject, &back);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  EXPECT_FALSE(Physics::raycast(ray, hit, 1u << 5));
  // Behind the origin is not in front of it.
  EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 5}, {0, 0, 1}}, hit));
  // Disabled and inactive colliders are not there.
  front.getComponent<eng::MeshCollider>()->setEnabled(false);
  back.SetActive(false);
  EXPECT_FALSE(Physics::raycast(ray, hit));
}

TEST_F(RaycastTest, BrokenTrianglesAreLoggedAndSkipped) {
  GameObject& q = quad("Canvas");
  auto mesh = std::make_shared<eng::Mesh>(*eng::Mesh::quad(2.0f, 2.0f));
  // Put in front so that it is met before the good triangles: a hit then shows that the bad one
  // was skipped and the search went on. Index 99 is past the last vertex, 3.
  mesh->indices.insert(mesh->indices.begin(), {0, 1, 99});
  q.getComponent<eng::MeshCollider>()->sharedMesh = mesh;
  eng::LogCapture log;
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast(Ray{{0.5f, 0.5f, -10.0f}, {0, 0, 1}}, hit));
  EXPECT_TRUE(log.contains("indexes past the 4 vertices"));
  q.transform().localScale = {0.0f, 1.0f, 1.0f};  // flattened to nothing: no hit, no NaN
  EXPECT_FALSE(Physics::raycast(Ray{{0.0f, 0.0f, -10.0f}, {0, 0, 1}}, hit));
}
