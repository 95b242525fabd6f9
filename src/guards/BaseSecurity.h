#pragma once
// A guard: it stands at its post with a slight sway, watches through its vision cone, runs after the lead on the
// navigation mesh as soon as its cone sees him and catches him once close enough. A catch is its one and only
// action of the level: it announces the prisoner, strikes, steps onto his attack spot facing him, and its cone is
// switched off for good. The guard turns itself; its agent does not rotate it.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavAgent.h"
#include "engine/tween/Tween.h"
#include "src/characters/BasePlayer.h"
#include "src/core/UniEvent.h"

class ViewportGenerator;

namespace Client::Scripts {

class BaseSecurity : public engine::Component {
  ENGINE_COMPONENT(BaseSecurity)

 public:
  // A vision cone has seen this prisoner for this guard; a cone repeats it for every ray that meets him.
  static inline EventSystem::UniEvent<BaseSecurity*, BasePlayer*> OnEnemyDetected{"BaseSecurity.OnEnemyDetected"};
  // A guard has caught this prisoner.
  static inline EventSystem::UniEvent<BasePlayer*> OnPlayerCatched{"BaseSecurity.OnPlayerCatched"};
  static inline const int Attack = engine::Animator::Id("Attack");
  static inline const int Speed = engine::Animator::Id("Speed");

  void Fields(engine::FieldVisitor& v) override;
  // Listens to detections and to the finish, then starts swaying.
  void OnCreated() override;
  // Pins the model to the guard's height, turns towards the agent's steering target and feeds "Speed".
  void OnFrame() override;

  // One sway cycle, 3 degrees there and back with a random ease and leg duration; the next follows when it ends.
  void Rotate();
  // Starts the chase when `security` is this guard and no chase is under way; repeats are ignored.
  void OnDetect(BaseSecurity* security, BasePlayer* prisoner);
  // Chases `prisoner`, replacing any chase under way.
  void StartFollow(BasePlayer* prisoner);
  // Catches the chased prisoner once: nothing after a catch, without one, or while he cannot be caught.
  void Catch();
  // Ends a chase without a catch: the cone's normal look, and the guard stops where it is.
  void OnEnemyDisappeared();
  // Walks towards `position`; nothing while the agent is off the mesh.
  void MoveTo(const engine::Vec3& position) { SetDestination(position); }
  void SetDestination(const engine::Vec3& position);
  // Turns the guard about the vertical towards `position`, at most 400 degrees per second of scaled time.
  void RotateTowardsPos(const engine::Vec3& position);

  bool IsDetected() const { return _isDetected; }
  bool IsCatched() const { return _isCatched; }

 private:
  // One step now, then one every frame, until the prisoner cannot be caught or is caught.
  engine::Routine CatchCoroutine();
  void OnFinish(BasePlayer* player, engine::Vec3 point);

  engine::Ref<engine::NavAgent> _navMeshAgent;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<ViewportGenerator> _viewportGenerator;
  float _distanceToCatch = 1.f;
  std::vector<engine::Ease> _easesTypes;
  engine::Tween _rotTween;
  engine::RoutineId _catchCoroutine;
  engine::Ref<BasePlayer> _detectedPlayer;
  bool _isDetected = false;
  bool _isCatched = false;
};

}  // namespace Client::Scripts
