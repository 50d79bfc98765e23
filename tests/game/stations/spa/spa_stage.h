#pragma once
// A face spa stage built in code with all that its scene must give it, as the loader checks it,
// out of the way of whatever a test puts at the origin: everything it needs hangs under the
// stage's own object, which stands well above the play area, so destroying the stage clears it.
// The mask canvas is 8 x 8, opaque but its bottom row; the chosen figure's first child is the
// fringe the hairband replaces.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/motion/object_animation.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/canvas/pelsin_masking.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/ind_item.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/stations/spa/spa_types.h"
#include "game/stations/spa/terynaam.h"
#include "game/tools/tool_drag.h"

namespace spa_test {

inline salon::MakeUpScene& buildSpaStage(eng::Runtime& rt) {
  using eng::GameObject;
  salon::registerSpaTypes();
  eng::Runtime::BuildScope build(rt);
  GameObject& root = rt.createObject("Stage");
  root.transform().localPosition = {0.0f, 50.0f, 0.0f};
  auto& s = root.addComponent<salon::MakeUpScene>();
  auto object = [&](const char* name, GameObject* parent = nullptr) {
    return &rt.createObject(name, &(parent ? parent : &root)->transform());
  };
  s.Shower = object("Shower");
  s.Shower->addComponent<eng::BoxCollider2D>();
  s.Shower->addComponent<salon::ToolDrag>().AllowToDrag = true;
  object("Spray", s.Shower);
  s.Hairband = object("hairBand");
  auto& band = s.Hairband->addComponent<salon::BandagePlacement>();
  band.otherObject = object("Orignal");
  band.Indication = object("BandHint");
  object("Picture", band.otherObject);
  GameObject& mask = *object("FaceMask");
  mask.addComponent<eng::MeshFilter>().mesh = eng::Mesh::quad(1.0f, 1.0f);
  auto& renderer = mask.addComponent<eng::MeshRenderer>();
  renderer.sharedMaterial = std::make_shared<eng::Material>();
  auto image = std::make_shared<eng::Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      image->setPixel(x, y, {90, 200, 100, static_cast<std::uint8_t>(y == 0 ? 0 : 255)});
  renderer.sharedMaterial->setTexture("_MainTex", image);
  mask.addComponent<eng::MeshCollider>();
  mask.addComponent<salon::PelsinMasking>().isInitialAlphaZero = true;
  mask.addComponent<salon::terynaam>();
  s.GreenMaking = &mask;
  for (GameObject** o : {&s.cucumbers, &s.CumcberP, &s.Indication, &s.maskBottle, &s.FinalBTn,
                         &s.DirtLayer, &s.Indication2})
    *o = object("Prop");
  s.L1 = object("L1");
  s.R1 = object("R1");
  for (GameObject* back : {s.L1, s.R1}) back->addComponent<eng::CircleCollider2D>();
  s.Cucumber1 = object("Slice1");
  s.Cucumber2 = object("Slice2");
  for (auto [slice, eye] :
       {std::pair{s.Cucumber1, "EyeLeft"}, std::pair{s.Cucumber2, "EyeRight"}}) {
    slice->addComponent<eng::CircleCollider2D>();
    slice->addComponent<eng::ObjectAnimation>();
    auto& item = slice->addComponent<salon::IndItem>();
    item.otherObject = object(eye);
    item.Indication = object("SliceHint");
  }
  for (int i = 0; i < salon::MakeUpScene::kCharacters; ++i) {
    s.CharacterCollection.push_back(object("Figure"));
    s.CharacterCollection.back()->SetActive(false);
    object("Fringe", s.CharacterCollection.back());
  }
  s.ShowerSound = &object("ShowerSound")->addComponent<eng::AudioSource>();
  for (GameObject* o : rt.objects())
    for (auto& c : o->components()) EXPECT_EQ(eng::unmetRequirement(*c), "") << o->name;
  return s;
}

}  // namespace spa_test
