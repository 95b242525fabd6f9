/*
 * Keeps one Detour mesh in which each added piece of data is a layer of the same huge tile cell,
 * and answers queries and plans paths through one filter that refuses shut polygons. Blockers act
 * through polygon flags: a change is noted when the flags are written and answered by replanning
 * in the next step. Agents hold a corridor of polygons that must start on the live mesh, so adding
 * or removing data, or moving an object from outside, places them anew. A step first brings agents
 * and paths up to date, then steers, moves and writes transforms.
 */
#include "engine/navigation/Navigation.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/navigation/detail/NavCommon.h"
#include "engine/navigation/detail/NavigationImpl.h"

namespace engine {

namespace {

constexpr float kWorldHalfSize = 1e4f;  // every piece sits in one tile cell this large
constexpr int kQueryNodes = 4096;
constexpr float kDestinationSearch = 2.f;
constexpr float kFollowTolerance = 1e-3f;

// Keeps the polygon whose closest point is nearest to a centre, over every batch a box query touches.
class NearestPolygon : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, const float* centre) : query_(query), centre_(centre) {}
  // Detour may call this several times for one query, so the best candidate is kept between calls.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], centre_, closest, nullptr))) continue;
      const float d = dtVdistSqr(closest, centre_);
      // The stored distance starts at 0, so the first candidate has to be taken without comparing.
      if (ref_ == 0 || d < distanceSq_) {
        ref_ = refs[i];
        distanceSq_ = d;
        dtVcopy(point_, closest);
      }
    }
  }
  dtPolyRef Ref() const { return ref_; }
  float DistanceSq() const { return distanceSq_; }
  Vec3 Point() const { return ToVec3(point_); }

 private:
  const dtNavMeshQuery& query_;
  const float* centre_;
  dtPolyRef ref_ = 0;
  float distanceSq_ = 0.f;
  float point_[3] = {0.f, 0.f, 0.f};
};

}  // namespace

Navigation::Impl::Impl() {
  mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  // Cell (0, 0) then spans -10000 to 10000 on X and Z, and pieces differ by layer only.
  params.orig[0] = -kWorldHalfSize;
  params.orig[2] = -kWorldHalfSize;
  params.tileWidth = 2.f * kWorldHalfSize;
  params.tileHeight = 2.f * kWorldHalfSize;
  params.maxTiles = kMaxDataAtOnce;
  params.maxPolys = kMaxPolygonsPerData;
  mesh->init(&params);
  query = dtAllocNavMeshQuery();
  query->init(mesh, kQueryNodes);
  filter.setIncludeFlags(0xffff);
  // Exclusion wins over inclusion, so a polygon with both the walk and the shut flag is refused.
  filter.setExcludeFlags(kShutFlag);
  avoidance = dtAllocObstacleAvoidanceQuery();
  avoidance->init(kMaxNeighbours, 8);
  avoidanceParams.velBias = 0.4f;
  avoidanceParams.weightDesVel = 2.f;
  avoidanceParams.weightCurVel = 0.75f;
  avoidanceParams.weightSide = 0.75f;
  avoidanceParams.weightToi = 2.5f;
  avoidanceParams.horizTime = 2.5f;
  avoidanceParams.gridSize = 33;
  avoidanceParams.adaptiveDivs = 7;
  avoidanceParams.adaptiveRings = 2;
  avoidanceParams.adaptiveDepth = 3;
}

Navigation::Impl::~Impl() {
  dtFreeObstacleAvoidanceQuery(avoidance);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

bool Navigation::Impl::Nearest(const Vec3& point, float maxDistance, dtPolyRef* ref, Vec3* nearest) const {
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.f)) return false;
  // The box query reaches into its corners; only the straight-line distance counts.
  const float reach = std::min(maxDistance, kWorldHalfSize);
  const float extents[3] = {reach, reach, reach};
  NearestPolygon best(*query, Ptr(point));
  query->queryPolygons(Ptr(point), extents, &filter, &best);
  // With a limit of 2, a point 1.5 away on both X and Z lies inside the box but is refused: 4.5
  // exceeds 4.
  if (best.Ref() == 0 || best.DistanceSq() > maxDistance * maxDistance) return false;
  if (ref) *ref = best.Ref();
  if (nearest) *nearest = best.Point();
  return true;
}

// Path and velocity are dropped even when no ground is near; the object then stays where it is.
bool Navigation::Impl::Place(NavAgent& agent, const Vec3& at) {
  NavAgentBody& b = *agent.body_;
  dtPolyRef ref = 0;
  Vec3 point{0.f};
  b.hasPath = false;
  b.fellShort = false;
  b.cornersFresh = false;
  b.velocity = Vec3(0.f);
  b.onMesh = Nearest(at, kPlaceDistance, &ref, &point);
  if (b.onMesh) {
    b.corridor.reset(ref, Ptr(point));
    b.boundary.reset();
    b.position = point;
    agent.GetTransform().SetPosition(point);
  }
  // Recorded on failure too, so FollowObject tries again only once the object has moved.
  b.written = agent.GetTransform().Position();
  return b.onMesh;
}

// Needs an agent on the mesh, since the search starts at its corridor's first polygon. A failed
// plan returns before anything is changed, leaving the earlier path in place.
bool Navigation::Impl::Plan(NavAgent& agent, const Vec3& destination) {
  NavAgentBody& b = *agent.body_;
  dtPolyRef endRef = 0;
  Vec3 end{0.f};
  if (!Nearest(destination, kDestinationSearch, &endRef, &end)) return false;
  const dtPolyRef startRef = b.corridor.getFirstPoly();
  int count = 0;
  const dtStatus status =
      query->findPath(startRef, endRef, Ptr(b.position), Ptr(end), &filter, pathScratch.data(), &count, kMaxPath);
  if (dtStatusFailed(status) || count == 0) return false;
  b.wanted = destination;
  // Detour reports success for a partial path as well; only the last polygon tells whether the
  // goal was reached.
  b.fellShort = pathScratch[count - 1] != endRef;
  // Unreachable or too far: end at the closest point of the nearest reachable polygon.
  if (b.fellShort) query->closestPointOnPoly(pathScratch[count - 1], Ptr(end), Ptr(end), nullptr);
  // The reset sets the corridor's position; setCorridor replaces only its target and polygons.
  b.corridor.reset(startRef, Ptr(b.position));
  b.corridor.setCorridor(Ptr(end), pathScratch.data(), count);
  b.hasPath = true;
  b.cornersFresh = false;
  return true;
}

// Leaves fellShort alone, so an agent at rest at the end of a partial path is still planned again
// when ground opens.
void Navigation::Impl::DropPath(NavAgent& agent) {
  NavAgentBody& b = *agent.body_;
  b.hasPath = false;
  b.cornersFresh = false;
  b.steerCount = 0;
  if (b.onMesh) b.corridor.reset(b.corridor.getFirstPoly(), Ptr(b.position));
}

void Navigation::Impl::FollowObject(NavAgent& agent) {
  NavAgentBody& b = *agent.body_;
  const Vec3 now = agent.GetTransform().Position();
  if (glm::distance(now, b.written) <= kFollowTolerance) return;
  const bool hadPath = b.hasPath;
  // Read before Place, which resets the corridor and its target with it.
  const Vec3 target = ToVec3(b.corridor.getTarget());
  if (Place(agent, now) && hadPath) Plan(agent, target);
}

void Navigation::Impl::RefreshCorners(const NavAgentBody& b) const {
  if (b.cornersFresh) return;
  // Set before the early return, so an empty result is remembered too.
  b.cornersFresh = true;
  b.corners.clear();
  if (!b.onMesh || !b.hasPath) return;
  // A path over n polygons crosses n - 1 edges; with both ends that makes at most n + 1 points.
  b.corners.reserve(kMaxPath + 1);
  int count = 0;
  query->findStraightPath(b.corridor.getPos(), b.corridor.getTarget(), b.corridor.getPath(), b.corridor.getPathCount(),
                          cornerScratch.data(), nullptr, nullptr, &count, kMaxPath + 1);
  for (int i = 0; i < count; ++i) b.corners.push_back(ToVec3(&cornerScratch[i * 3]));
}

// Works out each blockable polygon from all blockers afresh, so ground under two of them stays
// shut when one leaves. Only real changes raise the flags that cause replanning.
void Navigation::Impl::ApplyBlockers() {
  for (const Piece& piece : pieces) {
    const dtMeshTile* tile = mesh->getTileByRef(piece.tile);
    if (!tile || !tile->header) continue;
    const dtMeshHeader& header = *tile->header;
    // Contour simplification may move a polygon's edge off the marked ground by a cell or so.
    const float slack = header.bvQuantFactor > 0.f ? 2.f / header.bvQuantFactor : 0.f;
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    for (int i = 0; i < header.polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getArea() != kBlockableArea || poly.vertCount == 0) continue;
      Vec3 centre(0.f);
      for (int v = 0; v < poly.vertCount; ++v) centre += ToVec3(&tile->verts[poly.verts[v] * 3]);
      centre /= static_cast<float>(poly.vertCount);
      // The quantisation factor is one over the cell size: cells of 0.2 m give 5, hence a slack of
      // 0.4 m, added both to the radius and to the climb.
      const bool shut = std::any_of(blockers.begin(), blockers.end(), [&](const NavBlocker* b) {
        return Footprint(b->WorldBox(), header.walkableRadius + slack).Covers(centre, header.walkableClimb + slack);
      });
      const unsigned short flags = shut ? kWalkFlag | kShutFlag : kWalkFlag;
      if (poly.flags == flags) continue;
      // The base reference has polygon index 0, so the index can simply be or-ed in.
      mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), flags);
      (shut ? shutSinceStep : openedSinceStep) = true;
    }
  }
}

// Replans paths that now cross shut ground and, after an opening, those that fell short. A
// complete path is kept even if the opening offers a shorter one.
void Navigation::Impl::ReplanAfterBlocking() {
  for (NavAgent* agent : walking) {
    NavAgentBody& b = *agent->body_;
    const bool crossesShut = shutSinceStep && b.hasPath && !b.corridor.isValid(kMaxPath, query, &filter);
    if (crossesShut || (openedSinceStep && b.fellShort)) Plan(*agent, b.wanted);
  }
  shutSinceStep = openedSinceStep = false;
}

Navigation::Navigation(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

Navigation::~Navigation() {
  // Agents and blockers may outlive the service, so their pointers back to it are cleared.
  for (NavAgent* agent : impl_->agents) agent->navigation_ = nullptr;
  for (NavBlocker* blocker : impl_->blockers) blocker->navigation_ = nullptr;
}

NavDataHandle Navigation::AddData(const std::shared_ptr<const NavData>& data) {
  Impl& m = *impl_;
  if (!data || static_cast<int>(m.pieces.size()) >= kMaxDataAtOnce) return {};
  // Takes the lowest free layer, as Detour refuses two tiles with the same cell and layer: with 0
  // and 2 in use, the new piece gets 1.
  int layer = 0;
  while (std::any_of(m.pieces.begin(), m.pieces.end(), [&](const Impl::Piece& p) { return p.layer == layer; })) ++layer;

  // The mesh writes its links into the data it holds, so every addition gets its own copy.
  const int size = static_cast<int>(data->Bytes().size());
  auto* bytes = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  std::memcpy(bytes, data->Bytes().data(), size);
  reinterpret_cast<dtMeshHeader*>(bytes)->layer = layer;
  dtTileRef tile = 0;
  // On success the mesh owns the bytes and frees them with the tile; on failure they are still
  // ours to free.
  if (dtStatusFailed(m.mesh->addTile(bytes, size, DT_TILE_FREE_DATA, 0, &tile))) {
    dtFree(bytes);
    return {};
  }
  m.pieces.push_back({m.nextPieceId++, tile, layer});
  // Before the waiting agents are placed, so that none lands on ground a blocker shuts.
  m.ApplyBlockers();
  for (NavAgent* agent : m.agents)
    if (!agent->body_->onMesh) m.Place(*agent, agent->GetTransform().Position());
  return {m.pieces.back().id};
}

void Navigation::RemoveData(NavDataHandle handle) {
  Impl& m = *impl_;
  auto it = std::find_if(m.pieces.begin(), m.pieces.end(), [&](const Impl::Piece& p) { return p.id == handle.id; });
  if (!handle || it == m.pieces.end()) return;
  m.mesh->removeTile(it->tile, nullptr, nullptr);
  m.pieces.erase(it);
  for (NavAgent* agent : m.agents) {
    // Pieces are not linked, so a path lies wholly in the piece of its first polygon and checking
    // that one is enough.
    NavAgentBody& b = *agent->body_;
    // From where its object stands: a move made since the last step is not undone.
    if (b.onMesh && !m.mesh->isValidPolyRef(b.corridor.getFirstPoly()))
      m.Place(*agent, agent->GetTransform().Position());
  }
}

int Navigation::DataCount() const { return static_cast<int>(impl_->pieces.size()); }

std::optional<Vec3> Navigation::NearestPoint(const Vec3& point, float maxDistance) const {
  Vec3 nearest{0.f};
  if (!impl_->Nearest(point, maxDistance, nullptr, &nearest)) return std::nullopt;
  return nearest;
}

// The key alone identifies an entry: different settings under a known key have no effect.
const NavBuildResult& Navigation::CachedData(const std::string& key, const std::function<NavBuildInput()>& gather,
                                             const NavBuildSettings& settings) {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) it = impl_->cache.emplace(key, BuildNavData(gather(), settings)).first;
  return it->second;
}

void Navigation::RunStage(Stage stage) {
  if (stage == Stage::Agents) Step(world_.GetTime().deltaTime);
}

void Navigation::Step(float dt) {
  if (!(dt > 0.f)) return;
  Impl& m = *impl_;
  // Neighbours are stored as indices into this list, so it must not change until the step ends.
  m.walking.clear();
  for (NavAgent* agent : m.agents) {
    // Comes before the mesh test because following an object can put its agent on the mesh or take
    // it off.
    m.FollowObject(*agent);
    if (agent->body_->onMesh) m.walking.push_back(agent);
  }
  if (m.shutSinceStep || m.openedSinceStep) m.ReplanAfterBlocking();
  // The order matters: overlaps are pushed apart without regard to walls, so the move onto the
  // mesh comes last and brings each position back to walkable ground.
  m.GatherNeighbours();
  m.FindSteerCorners(dt);
  m.PlanVelocities();
  m.Integrate(dt);
  m.SeparateOverlaps();
  m.MoveOnMesh(dt);
}

}  // namespace engine
