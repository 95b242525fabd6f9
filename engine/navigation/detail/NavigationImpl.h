#pragma once
// Internals shared by the navigation service and its agents; nothing outside engine/navigation includes this.
#include <recastnavigation/DetourLocalBoundary.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourObstacleAvoidance.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavBlocker.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/detail/NavCommon.h"
#include "engine/navigation/detail/NeighbourGrid.h"

namespace engine {

inline constexpr int kMaxPath = 256;      // polygons in one path
inline constexpr int kMaxNeighbours = 6;  // nearest agents one agent reacts to
inline constexpr int kSteerCorners = 4;   // corners looked ahead when steering
inline constexpr float kAgentHeight = 2.f;
inline constexpr float kNeighbourCell = 2.5f;  // metres: the side of the neighbour grid's cells
inline constexpr float kPlaceDistance = 1.f;  // how far an agent may stand from the mesh to join it

// One agent's state on the mesh.
struct NavAgentBody {
  NavAgentBody() { corridor.init(kMaxPath); }

  bool onMesh = false;
  bool hasPath = false;
  Vec3 wanted{0.f};      // the destination last asked for
  bool fellShort = false;  // the last plan ended short of it, and nobody has called the walk off since
  dtPathCorridor corridor;  // the polygons ahead; its position is the agent's place on the mesh
  dtLocalBoundary boundary;
  Vec3 position{0.f};  // working position during a step
  Vec3 velocity{0.f};
  Vec3 desiredVelocity{0.f};
  Vec3 plannedVelocity{0.f};  // desired velocity after avoiding other agents
  Vec3 push{0.f};
  Vec3 written{0.f};  // where the last step put the object: any other move of it was made by someone else
  float desiredSpeed = 0.f;
  std::array<int, kMaxNeighbours> neighbours{};  // indices into the step's list of walking agents
  int neighbourCount = 0;
  std::array<float, kSteerCorners * 3> steer{};
  std::array<unsigned char, kSteerCorners> steerFlags{};
  std::array<dtPolyRef, kSteerCorners> steerPolys{};
  int steerCount = 0;
  mutable std::vector<Vec3> corners;  // the whole path as a line, rebuilt when read after a change
  mutable bool cornersFresh = false;
};

struct Navigation::Impl {
  Impl();
  ~Impl();

  // The nearest polygon point within `maxDistance` (straight line) of `point`.
  bool Nearest(const Vec3& point, float maxDistance, dtPolyRef* ref, Vec3* nearest) const;
  // Puts `agent` on the mesh point nearest `at` and writes its object's position; off the mesh when none.
  bool Place(NavAgent& agent, const Vec3& at);
  // Plans `agent`'s path from where it stands to the mesh point nearest `destination`.
  bool Plan(NavAgent& agent, const Vec3& destination);
  void DropPath(NavAgent& agent);
  // Adopts a move of the agent's object made by someone else: a jump that keeps the destination.
  void FollowObject(NavAgent& agent);
  void RefreshCorners(const NavAgentBody& body) const;
  // Shuts every blockable polygon of the live mesh that an enabled blocker covers and opens the others; a change
  // makes the next step look at the agents' paths.
  void ApplyBlockers();
  // Plans again, to the destination last asked for, the path of each agent whose path crosses shut ground or, once
  // ground has opened, fell short of it.
  void ReplanAfterBlocking();

  // The step, in order.
  void GatherNeighbours();
  void FindSteerCorners(float dt);
  void PlanVelocities();
  void Integrate(float dt);
  void SeparateOverlaps();
  void MoveOnMesh(float dt);

  struct Piece {
    std::uint64_t id;
    dtTileRef tile;
    int layer;
  };

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  nav_detail::NeighbourGrid grid{kNeighbourCell};
  int gridCapacity = 0;  // cell entries the grid makes room for
  dtObstacleAvoidanceQuery* avoidance = nullptr;
  dtObstacleAvoidanceParams avoidanceParams{};
  std::vector<Piece> pieces;
  std::uint64_t nextPieceId = 1;
  std::vector<NavAgent*> agents;   // enabled agents, in the order they were enabled
  std::vector<NavAgent*> walking;  // this step's agents on the mesh
  std::vector<NavBlocker*> blockers;  // enabled blockers
  bool shutSinceStep = false;         // ground was shut since the last step
  bool openedSinceStep = false;       // ground was opened since the last step
  std::unordered_map<std::string, NavBuildResult> cache;
  std::array<dtPolyRef, kMaxPath> pathScratch{};
  mutable std::array<float, (kMaxPath + 1) * 3> cornerScratch{};
};

}  // namespace engine
