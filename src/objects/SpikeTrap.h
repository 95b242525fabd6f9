#pragma once
// The one concrete trap. Set off, it holds the prisoner at once (IsOnTrap) and fires _delayToActivate seconds
// later, at T: its sticky walls switch on and its first parts move; at T + _killIn the blow (by _killType) and
// the new look; for Stick, the kill at T + _killIn + 0.5; at T + _afterIn the walls let go and the second parts
// move. Every step goes through the scheduler on real time, owned by the trap's object; game over stops a
// pending firing.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "src/objects/BaseTrap.h"
#include "src/objects/StickyWall.h"
#include "src/objects/TrapObject.h"

namespace Client::Scripts {

class SpikeTrap : public BaseTrap {
  ENGINE_COMPONENT(SpikeTrap)

 public:
  // What the blow does: hold and pin (then kill), kill and fling, or only hold.
  enum class TrapKillType : int { Stick = 0, Kill = 1, None = 2 };

  // May be empty.
  std::vector<engine::Ref<StickyWall>> StickyWalls;

  void Fields(engine::FieldVisitor& v) override;
  // Holds the prisoner and fires now when _delayToActivate is exactly 0, else that much later.
  void Activate(BasePlayer* trappedPlayer) override;
  // The timeline from the firing on; nothing once the game is over.
  void ProcessActivate(BasePlayer* trappedPlayer);
  // Puts _activatedMat into every material slot of every renderer of _meshRenderers.
  void ChangeMaterial();
  void ActivateStickyWalls();
  void UnFixStickyWalls();
  // Starts every part's move (and turn) at once; nothing waits for them.
  void ActivateTrapObjs(const std::vector<engine::Ref<TrapObject>>& parts);

 private:
  // Runs `step` `delay` seconds from now (at once for 0), dropped with the trap.
  void Schedule(float delay, std::function<void()> step);

  std::vector<engine::Ref<TrapObject>> _trapObjects;
  std::vector<engine::Ref<TrapObject>> _trapObjectsAfter;
  float _delayToActivate = 0.f;
  float _afterIn = 1.f;
  float _killIn = 0.1f;
  engine::Ease _easeTypeMove = engine::kDefaultEase;
  engine::Ease _easeTypeRotate = engine::kDefaultEase;
  TrapKillType _killType = TrapKillType::Kill;
  engine::Asset<engine::Material> _activatedMat;
  std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
};

}  // namespace Client::Scripts

template <>
struct engine::EnumNames<Client::Scripts::SpikeTrap::TrapKillType> {
  static constexpr std::string_view names[] = {"Stick", "Kill", "None"};
};
