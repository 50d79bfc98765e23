/*
 * Forwards each component request to the runtime that owns the component's object.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"

namespace eng {

Transform& Component::transform() const {
  return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && !owner_->pendingDestroy() &&
         owner_->activeInHierarchy();
}

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // A dormant object only records the flag; awaken reads it when the build ends.
  if (!owner_ || owner_->dormant_) return;
  // Enabling under an inactive object fires nothing yet: refreshSubtree activates the component
  // once the object becomes active.
  if (value && owner_->activeInHierarchy())
    owner_->runtime().activate(*this);
  else if (!value)
    owner_->runtime().deactivate(*this);
}

void Component::after(float seconds, std::function<void()> fn) {
  Runtime& rt = owner_->runtime();
  rt.addTimer(*this, rt.timeExact() + seconds, std::move(fn), 0);
}

void Component::startSequence(std::vector<SequenceStep> steps, std::string name) {
  Runtime& rt = owner_->runtime();
  const int id = rt.nextSequence_++;
  // Stored before it runs, because runSequence looks the sequence up by id. Ids must not be 0,
  // which marks a plain timer.
  rt.sequences_[id] = Runtime::Sequence{this, std::move(name), std::move(steps)};
  rt.runSequence(*this, id);
}

void Component::stopSequence(const std::string& name) {
  Runtime& rt = owner_->runtime();
  // Only marks it dead; a wait already queued finds the mark when due and does nothing.
  for (auto& [id, seq] : rt.sequences_)
    if (seq.owner == this && seq.name == name) seq.alive = false;
}

void Component::cancelTimers() {
  owner_->runtime().dropTimers(*this);
}

}  // namespace eng
