// Frames of a world whose only work is running tweens: moves, turns, shakes and property tweens that loop
// without end, so the count stays constant.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class Dial : public Component {
 public:
  float Value() const { return value_; }
  void SetValue(float v) { value_ = v; }

 private:
  float value_ = 0.f;
};

void RunningTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  Tweens& tweens = world.Get<Tweens>();
  for (int i = 0; i < count; ++i) {
    SceneObject& o = world.CreateObject("o");
    Transform& t = o.GetTransform();
    const float f = static_cast<float>(i);
    switch (i % 4) {
      case 0: tweens.Move(t, {f, 1.f, 2.f}, 1.f + 0.01f * f).Repeated(-1, LoopMode::Yoyo); break;
      case 1: tweens.RotateLocal(t, EulerToQuat({0.f, f, 0.f}), 0.7f).Repeated(-1, LoopMode::Yoyo); break;
      case 2: tweens.ShakePosition(t, 1.f, {Vec3(0.1f), 4, 90.f, true}).Repeated(-1, LoopMode::Incremental); break;
      case 3: {
        Dial& d = o.AddComponent<Dial>();
        tweens.Property(d, &Dial::Value, &Dial::SetValue, 10.f, 0.5f).Eased(Ease::InOutSine).Repeated(-1);
        break;
      }
    }
  }
  for (int i = 0; i < 120; ++i) world.Frame(1.f / 60.f);  // past the first loops: shakes have their buffers
  for (auto _ : state) world.Frame(1.f / 60.f);
  state.counters["tweens"] = static_cast<double>(tweens.Running());
}
BENCHMARK(RunningTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
