// Frame overhead of the runtime with 1000 idle components, against a plain loop that calls the
// same virtual update on the same components. The ratio is the runtime's bookkeeping cost.

#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"

namespace {

class Idle : public eng::Component {
 public:
  int ticks = 0;
  void update() override { benchmark::DoNotOptimize(++ticks); }
};

constexpr int kComponents = 1000;

void BM_RuntimeFrame(benchmark::State& state) {
  eng::Runtime rt;
  for (int i = 0; i < kComponents; ++i) rt.createObject("idle").addComponent<Idle>();
  rt.frame(1.0f / 60.0f);
  for (auto _ : state) rt.frame(1.0f / 60.0f);
}
BENCHMARK(BM_RuntimeFrame);

void BM_PlainLoopReference(benchmark::State& state) {
  eng::Runtime rt;
  std::vector<eng::Component*> all;
  for (int i = 0; i < kComponents; ++i)
    all.push_back(&rt.createObject("idle").addComponent<Idle>());
  for (auto _ : state)
    for (eng::Component* c : all)
      if (c->isActiveAndEnabled()) c->update();
}
BENCHMARK(BM_PlainLoopReference);

}  // namespace
