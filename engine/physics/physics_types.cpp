/*
 * Describes the collider types and their fields to the reflection system; registerPhysicsTypes()
 * then registers them, MeshCollider with no fields listed.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/reflect/reflect.h"

namespace eng {

ENG_REFLECT(BoxCollider2D, ENG_FIELD(size), ENG_FIELD(offset), ENG_FIELD(isTrigger))

ENG_REFLECT(CircleCollider2D, ENG_FIELD(radius), ENG_FIELD(offset), ENG_FIELD(isTrigger))

ENG_REFLECT(MeshCollider)

void registerPhysicsTypes() {
  registerType<BoxCollider2D>();
  registerType<CircleCollider2D>();
  registerType<MeshCollider>();
}

}  // namespace eng
