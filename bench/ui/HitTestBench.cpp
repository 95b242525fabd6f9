// UI hit test and layout over 200 elements: 20 panels with a group, each holding 10 buttons with an image.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace {

using namespace engine;

struct Scene {
  World world;
  // Initialised from `world`, so it must stay declared after it.
  UI& ui = world.Get<UI>();
  Scene() {
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
      SceneObject& panel = world.CreateObject("Panel", &canvas);
      panel.AddComponent<UIGroup>();
      for (int b = 0; b < 10; ++b) {
        SceneObject& o = world.CreateObject("Button", &panel);
        auto& rect = o.AddComponent<UIRect>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSize({90, 80});
        // Steps of 100 and 90 leave gaps of 10 between buttons of 90 x 80. The first sits at (60,
        // 60), the last at (960, 1770).
        rect.SetAnchoredPosition({60.f + 100.f * b, 60.f + 90.f * p});
        o.AddComponent<Image>();
        o.AddComponent<Button>();
      }
    }
    // Lays everything out once here, so the hit-test loops time only the lookup.
    ui.Refresh();
  }
};

// The point lies beyond the last button, more than its full size away from its position on both
// axes.
void BM_HitTestMiss(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.HitTest({1070, 1910}));
}
BENCHMARK(BM_HitTestMiss);

// Aims at the anchored position of the first button created.
void BM_HitTestFirstDrawn(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.HitTest({60, 60}));
}
BENCHMARK(BM_HitTestFirstDrawn);

void BM_Layout(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.ui.Refresh();
    benchmark::DoNotOptimize(scene.ui.DrawList().data());
  }
}
BENCHMARK(BM_Layout);

}  // namespace
