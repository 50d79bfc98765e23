/*
 * Each callback becomes one line, such as "A down" or "A enter B", so tests check who was called
 * and in what order by comparing strings.
 */
#pragma once
// A component that writes every pointer and trigger call it gets into a shared journal.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

struct Recorder : eng::Component {
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

  void onPointerDown() override { note("down"); }
  void onPointerDrag() override { note("drag"); }
  void onPointerUp() override { note("up"); }
  void onTriggerEnter2D(eng::Collider2D& other) override { note("enter", &other); }
  void onTriggerStay2D(eng::Collider2D& other) override {
    note("stay", &other);
    // Runs after the line is written, so an exit that the hook causes comes after its stay.
    if (onStay) onStay(other);
  }
  void onTriggerExit2D(eng::Collider2D& other) override { note("exit", &other); }

  std::function<void(eng::Collider2D&)> onStay;

 private:
  void note(const char* what, eng::Collider2D* other = nullptr) {
    std::string line = gameObject().name + " " + what;
    if (other) line += " " + other->gameObject().name;
    journal_.push_back(line);
  }
  // Held by reference: the vector must outlive the component.
  std::vector<std::string>& journal_;
};
