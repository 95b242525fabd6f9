#pragma once
// The navigation service of a world: the live navigation mesh (every added piece of data), queries over it,
// built data cached by key, and the per-frame step that moves the agents. Ground that an enabled NavBlocker shuts
// is left out of every query and path.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/navigation/NavData.h"

namespace engine {

// Names one addition of data; never reused. The default value names nothing.
struct NavDataHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(NavDataHandle, NavDataHandle) = default;
};

class Navigation : public Service {
 public:
  explicit Navigation(World& world);
  ~Navigation() override;

  // Adds a copy of `data` to the live mesh and places the agents that wait off the mesh; returns none when
  // `data` is null or 32 pieces are in already. Pieces are not joined to each other.
  NavDataHandle AddData(const std::shared_ptr<const NavData>& data);
  // Removes what `handle` added; unknown or removed handles are ignored. Agents that stood on it leave the mesh
  // unless another piece lies under them.
  void RemoveData(NavDataHandle handle);
  int DataCount() const;

  // The nearest point of any added data whose straight-line distance from `point` is at most `maxDistance`.
  std::optional<Vec3> NearestPoint(const Vec3& point, float maxDistance) const;

  // Data built once per key (a level template's path): `gather` and the build run on the first request only;
  // a failed build is remembered too.
  const NavBuildResult& CachedData(const std::string& key, const std::function<NavBuildInput()>& gather,
                                   const NavBuildSettings& settings = {});

  // Moves every agent on the mesh by `dt` seconds and writes their transforms; nothing when `dt` <= 0.
  void Step(float dt);
  // At Stage::Agents: Step with the frame's scaled time.
  void RunStage(Stage stage) override;

  struct Impl;

 private:
  friend class NavAgent;
  friend class NavBlocker;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
