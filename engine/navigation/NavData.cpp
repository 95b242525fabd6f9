#include "engine/navigation/NavData.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/navigation/detail/NavCommon.h"

namespace engine {

NavData::NavData(std::vector<unsigned char> bytes, int polygonCount, Vec3 boundsMin, Vec3 boundsMax)
    : bytes_(std::move(bytes)), polygonCount_(polygonCount), boundsMin_(boundsMin), boundsMax_(boundsMax) {}

namespace {

// Box faces less upright than this are rasterised as triangles (walls); the rest are filled in columns.
constexpr float kSteepFaceUp = 0.5f;

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// Input triangles in world space, and whether each comes from a floor.
struct Soup {
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<bool> fromFloor;

  int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int TriangleCount() const { return static_cast<int>(fromFloor.size()); }

  int AddVertex(const Vec3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return VertexCount() - 1;
  }
  void AddTriangle(int a, int b, int c, bool walkable) {
    triangles.insert(triangles.end(), {a, b, c});
    fromFloor.push_back(walkable);
  }
};

// The half-edges of a box along its own axes, in world space.
std::array<Vec3, 3> HalfAxes(const NavBox& box) {
  const Vec3 half = glm::abs(box.size) * 0.5f;
  return {box.rotation * Vec3(half.x, 0.f, 0.f), box.rotation * Vec3(0.f, half.y, 0.f),
          box.rotation * Vec3(0.f, 0.f, half.z)};
}

// A box's steep faces, as blocking triangles: they cover every cell a thin wall touches. Its other faces and its
// body are filled in column by column (FillBox).
void AddSteepFaces(Soup& soup, const NavBox& box) {
  const std::array<Vec3, 3> axes = HalfAxes(box);
  for (int axis = 0; axis < 3; ++axis) {
    const float length = glm::length(axes[axis]);
    if (length <= 0.f || std::abs(axes[axis].y) / length >= kSteepFaceUp) continue;
    for (float sign : {1.f, -1.f}) {
      const Vec3 centre = box.position + sign * axes[axis];
      const Vec3 u = axes[(axis + 1) % 3];
      const Vec3 v = axes[(axis + 2) % 3];
      const int a = soup.AddVertex(centre - u - v);
      const int b = soup.AddVertex(centre + u - v);
      const int c = soup.AddVertex(centre + u + v);
      const int d = soup.AddVertex(centre - u + v);
      soup.AddTriangle(a, b, c, false);
      soup.AddTriangle(a, c, d, false);
    }
  }
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Twice the signed area of o, a, b seen from above (positive when they turn one way, negative the other).
float Turn(const Vec3& o, const Vec3& a, const Vec3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// A coordinate that is not finite would leave the height field without a meaningful size.
bool Finite(const NavBox& box) {
  const std::array<Vec3, 3> axes = HalfAxes(box);
  return Finite(box.position) && std::all_of(axes.begin(), axes.end(), [](const Vec3& a) { return Finite(a); });
}

// Marks the walkable ground under a blocker's box, widened by the agent radius, as ground of its own: regions and
// polygons never cross the edge of an area, so the marked ground ends up in polygons that can be shut alone.
void MarkBlockable(rcContext& ctx, rcCompactHeightfield& chf, const NavBox& box, const NavBuildSettings& s) {
  const Footprint outline(box, s.agentRadius);
  std::array<float, Footprint::kMaxCorners * 3> corners{};
  for (int i = 0; i < outline.count; ++i) std::copy_n(Ptr(outline.corners[i]), 3, &corners[i * 3]);
  rcMarkConvexPolyArea(&ctx, corners.data(), outline.count, outline.low - s.maxClimb, outline.high, kBlockableArea,
                       chf);
}

void AddMesh(Soup& soup, const NavTriangles& mesh) {
  const int base = soup.VertexCount();
  for (const Vec3& v : mesh.vertices) soup.AddVertex(Vec3(mesh.toWorld * Vec4(v, 1.f)));
  const int count = static_cast<int>(mesh.vertices.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    soup.AddTriangle(base + a, base + b, base + c, mesh.walkable);
  }
}

void Grow(float* bmin, float* bmax, const Vec3& p, bool& any) {
  for (int k = 0; k < 3; ++k) {
    bmin[k] = any ? std::min(bmin[k], p[k]) : p[k];
    bmax[k] = any ? std::max(bmax[k], p[k]) : p[k];
  }
  any = true;
}

// Bounds of the floors, raised by an agent's height so that what hangs over a floor still blocks.
bool FloorBounds(const NavBuildInput& input, const Soup& soup, float headroom, float* bmin, float* bmax) {
  bool any = false;
  for (const NavBox& box : input.boxes) {
    if (!box.walkable) continue;
    const std::array<Vec3, 3> axes = HalfAxes(box);
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) Grow(bmin, bmax, box.position + sx * axes[0] + sy * axes[1] + sz * axes[2], any);
  }
  for (int t = 0; t < soup.TriangleCount(); ++t)
    if (soup.fromFloor[t])
      for (int corner = 0; corner < 3; ++corner)
        Grow(bmin, bmax, ToVec3(&soup.vertices[soup.triangles[t * 3 + corner] * 3]), any);
  bmax[1] += headroom;
  return any;
}

// Adds one solid span per height-field column whose centre lies under the box, from its bottom to its top: a box
// is solid, so nothing inside it can be walked on (a surface-only box would leave a hollow floor inside). The top
// is walkable when the box is a floor and the face there is flat enough.
bool FillBox(rcContext& ctx, rcHeightfield& hf, const NavBox& box, float walkableUp, int mergeThreshold) {
  const std::array<Vec3, 3> axes = HalfAxes(box);
  const Vec3 half = glm::abs(box.size) * 0.5f;
  const Vec3 reach = glm::abs(axes[0]) + glm::abs(axes[1]) + glm::abs(axes[2]);
  const Quat toBox = glm::conjugate(box.rotation);
  const Vec3 up = toBox * kUp;  // a column's direction in the box's own space
  auto cell = [&](float world, int k, int cells) {  // clamped before the conversion: a huge box must not overflow
    return static_cast<int>(std::clamp(std::floor((world - hf.bmin[k]) / hf.cs), 0.f, static_cast<float>(cells - 1)));
  };
  const float fieldHeight = hf.bmax[1] - hf.bmin[1];
  for (int z = cell(box.position.z - reach.z, 2, hf.height); z <= cell(box.position.z + reach.z, 2, hf.height); ++z)
    for (int x = cell(box.position.x - reach.x, 0, hf.width); x <= cell(box.position.x + reach.x, 0, hf.width); ++x) {
      const Vec3 column(hf.bmin[0] + (x + 0.5f) * hf.cs, 0.f, hf.bmin[2] + (z + 0.5f) * hf.cs);
      const Vec3 start = toBox * (column - box.position);  // the column's point at world height 0
      float enter = -std::numeric_limits<float>::max(), leave = std::numeric_limits<float>::max(), leaveUp = 0.f;
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) {
        if (std::abs(up[k]) < 1e-6f) {
          inside = std::abs(start[k]) <= half[k];
          continue;
        }
        float t0 = (-half[k] - start[k]) / up[k], t1 = (half[k] - start[k]) / up[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        if (t1 < leave) {
          leave = t1;
          leaveUp = std::abs(up[k]);  // how upright the face the column leaves through is
        }
      }
      if (!inside || enter > leave) continue;
      const float low = enter - hf.bmin[1], high = leave - hf.bmin[1];
      if (high < 0.f || low > fieldHeight) continue;
      const int smin = std::clamp(static_cast<int>(std::floor(std::max(low, 0.f) / hf.ch)), 0, RC_SPAN_MAX_HEIGHT);
      const int smax =
          std::clamp(static_cast<int>(std::ceil(std::min(high, fieldHeight) / hf.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
      const unsigned char area = box.walkable && leaveUp > walkableUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
      if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                     mergeThreshold))
        return false;
    }
  return true;
}

// The largest world the build accepts along each axis, in metres: the height field grows with its area, to some
// 60 MB at this size (a kilometre took close to a gigabyte and seconds to build).
constexpr float kMaxExtent = 250.f;
// How far from the origin, in metres, floors may lie: further out a float cannot tell the cells apart.
constexpr float kMaxReach = 1e5f;

NavBuildResult Fail(std::string why) { return {nullptr, std::move(why)}; }

}  // namespace

Footprint::Footprint(const NavBox& box, float widen) {
  // The hull of the box's corners, each moved by the widening along both horizontal axes (monotone chain).
  const std::array<Vec3, 3> axes = HalfAxes(box);
  std::array<Vec3, kMaxCorners> points{};
  int n = 0;
  low = high = box.position.y;
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) {
        const Vec3 corner = box.position + sx * axes[0] + sy * axes[1] + sz * axes[2];
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
        for (float wx : {-widen, widen})
          for (float wz : {-widen, widen}) points[n++] = Vec3(corner.x + wx, 0.f, corner.z + wz);
      }
  std::sort(points.begin(), points.begin() + n,
            [](const Vec3& a, const Vec3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
  std::array<Vec3, 2 * kMaxCorners> hull{};
  int k = 0;
  for (int i = 0; i < n; ++i) {  // lower chain
    while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
    hull[k++] = points[i];
  }
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {  // upper chain
    while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
    hull[k++] = points[i];
  }
  count = std::max(k - 1, 0);  // the last point repeats the first
  for (int i = 0; i < count; ++i) corners[i] = Vec3(hull[i].x, low, hull[i].z);
}

bool Footprint::Covers(const Vec3& p, float below) const {
  if (count < 3 || p.y < low - below || p.y > high) return false;
  for (int i = 0; i < count; ++i)
    if (Turn(corners[i], corners[(i + 1) % count], p) < 0.f) return false;
  return true;
}

NavBuildResult BuildNavData(const NavBuildInput& input, const NavBuildSettings& s) {
  if (!(s.cellSize > 0.f && s.cellHeight > 0.f && s.agentHeight > 0.f && s.agentRadius >= 0.f && s.maxClimb >= 0.f &&
        s.maxSlope >= 0.f && s.maxSlope < 90.f))
    return Fail("settings out of range");
  const auto finite = [](const std::vector<NavBox>& boxes) {
    return std::all_of(boxes.begin(), boxes.end(), [](const NavBox& b) { return Finite(b); });
  };
  if (!finite(input.boxes) || !finite(input.blockers)) return Fail("a box lies at no finite place");
  Soup soup;
  for (const NavBox& box : input.boxes) AddSteepFaces(soup, box);
  for (const NavTriangles& mesh : input.meshes) AddMesh(soup, mesh);
  if (!std::all_of(soup.vertices.begin(), soup.vertices.end(), [](float v) { return std::isfinite(v); }))
    return Fail("a mesh vertex lies at no finite place");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = static_cast<int>(std::ceil(s.minRegionArea / (cfg.cs * cfg.cs)));
  cfg.mergeRegionArea = static_cast<int>(std::ceil(s.mergeRegionArea / (cfg.cs * cfg.cs)));
  cfg.maxVertsPerPoly = s.maxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * s.detailSampleCells;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxErrorCells;
  if (!FloorBounds(input, soup, s.agentHeight, cfg.bmin, cfg.bmax)) return Fail("nothing walkable to build on");
  for (int k = 0; k < 3; ++k)
    if (!(std::abs(cfg.bmin[k]) <= kMaxReach && std::abs(cfg.bmax[k]) <= kMaxReach))
      return Fail("the walkable floors lie more than " + std::to_string(static_cast<int>(kMaxReach)) +
                  " m from the origin");
  for (int k = 0; k < 3; ++k)
    if (!(cfg.bmax[k] - cfg.bmin[k] <= kMaxExtent))
      return Fail("the walkable floors span more than the limit of " + std::to_string(static_cast<int>(kMaxExtent)) +
                  " m along an axis");
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("out of memory for the height field");

  const float walkableUp = std::cos(glm::radians(cfg.walkableSlopeAngle));
  for (const NavBox& box : input.boxes)
    if (!FillBox(ctx, *solid, box, walkableUp, cfg.walkableClimb)) return Fail("out of memory for the height field");
  // Floor triangles flat enough become walkable; everything else only blocks (so wall tops stay unwalkable).
  std::vector<unsigned char> areas(soup.TriangleCount(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), soup.VertexCount(), soup.triangles.data(),
                          soup.TriangleCount(), areas.data());
  for (int t = 0; t < soup.TriangleCount(); ++t)
    if (!soup.fromFloor[t]) areas[t] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.VertexCount(), soup.triangles.data(), areas.data(),
                            soup.TriangleCount(), *solid, cfg.walkableClimb))
    return Fail("rasterising failed");

  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return Fail("out of memory for the compact height field");
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return Fail("eroding the walkable area failed");
  for (const NavBox& blocker : input.blockers) MarkBlockable(ctx, *compact, blocker, s);
  if (!rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail("building regions failed");

  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("building contours failed");
  Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail("building polygons failed");
  if (polys->npolys == 0) return Fail("no walkable surface is left once walls are widened by the agent radius");
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return Fail("building the height detail failed");

  // Detour finds nothing on polygons without flags.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* raw = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &raw, &size)) return Fail("too many vertices");
  std::vector<unsigned char> bytes(raw, raw + size);
  dtFree(raw);
  return {std::make_shared<NavData>(std::move(bytes), polys->npolys, ToVec3(polys->bmin), ToVec3(polys->bmax)), {}};
}

}  // namespace engine
