#pragma once
// Checks the analytics SDK's dependencies when its scene starts and switches collection on when
// they are all there. The check finishes on a worker thread, possibly after this component and
// its scene are gone, so the completion touches only the SDK, the log and `app`'s shared slot.

#include <atomic>
#include <future>
#include <memory>

#include "engine/core/component.h"
#include "engine/platform/analytics_sdk.h"

namespace salon {

class AnalyticsStartup : public eng::Component {
 public:
  using AppSlot = std::atomic<const eng::analytics::App*>;

  /// The SDK's default application once the check has succeeded; none before or after a failure.
  std::shared_ptr<AppSlot> app = std::make_shared<AppSlot>(nullptr);
  /// The check started by start(); ready once its completion step has run.
  std::shared_future<eng::analytics::DependencyStatus> check;

  void start() override;
};

}  // namespace salon
