#pragma once
// Navigation data: what it is built from, how, and the built result that the navigation service adds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A solid box in world space; `size` is its full extent along its own axes.
struct NavBox {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 size{1.f};
  bool walkable = false;  // a floor: its faces that are flat enough become walkable; otherwise it only blocks
};

// A triangle mesh placed in world space by `toWorld`. A walkable triangle runs clockwise seen from above
// (+X right, +Z up the page), the front-face winding of this left-handed world; others only block.
struct NavTriangles {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle
  Mat4 toWorld{1.f};
  bool walkable = false;
};

struct NavBuildInput {
  std::vector<NavBox> boxes;
  std::vector<NavTriangles> meshes;
  // Ground that may be shut while the data is in use: under each box, widened by the agent radius, the walkable
  // surface becomes polygons of its own that a NavBlocker standing there shuts and opens. The boxes block nothing
  // by themselves.
  std::vector<NavBox> blockers{};
};

// The agent the data is built for, the voxel resolution of the build and how the walkable surface is cut into
// polygons.
struct NavBuildSettings {
  float agentRadius = 0.4f;               // metres
  float agentHeight = 2.f;                // metres
  float maxClimb = 0.3f;                  // metres: the highest step an agent walks up
  float maxSlope = 45.f;                  // degrees: the steepest walkable slope
  float cellSize = 0.2f;                  // metres: the horizontal voxel size; walls are widened by whole cells of it
  float cellHeight = 0.05f;               // metres
  float maxEdgeLength = 12.f;             // metres: longer outline edges are split
  float maxSimplificationError = 1.3f;    // cells: how far a simplified outline may stray from the voxels
  float minRegionArea = 0.5f;             // square metres: walkable islands smaller than this are dropped
  float mergeRegionArea = 4.f;            // square metres: smaller regions merge into a neighbour
  int maxVertsPerPoly = 6;                // the most corners of a polygon, 3..6
  float detailSampleCells = 6.f;          // cells between the height samples of the detail mesh
  float detailSampleMaxErrorCells = 1.f;  // cell heights the detail mesh may stray from the voxels
};

// Built navigation data: immutable, shared by everyone who adds it (the service copies it on each add).
class NavData {
 public:
  NavData(std::vector<unsigned char> bytes, int polygonCount, Vec3 boundsMin, Vec3 boundsMax);

  const std::vector<unsigned char>& Bytes() const { return bytes_; }
  int PolygonCount() const { return polygonCount_; }
  Vec3 BoundsMin() const { return boundsMin_; }
  Vec3 BoundsMax() const { return boundsMax_; }

 private:
  std::vector<unsigned char> bytes_;
  int polygonCount_;
  Vec3 boundsMin_;
  Vec3 boundsMax_;
};

// Either built data or the reason there is none.
struct NavBuildResult {
  std::shared_ptr<const NavData> data;  // null on failure
  std::string error;                    // empty on success
};

// Builds navigation data; fails (with a reason) when nothing walkable remains or the mesh is too large.
NavBuildResult BuildNavData(const NavBuildInput& input, const NavBuildSettings& settings = {});

}  // namespace engine
