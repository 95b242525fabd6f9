#pragma once
// The agents near a box of the ground, for the step's neighbour search. It answers as Detour's proximity grid
// answers, id for id and in the same order: cell rows by z, cells by x, and in each cell the later agents first,
// each agent once, cut short at the room given; with as many entries as that grid would hold. The grid walks a
// hashed chain for each cell and checks every id found against all found before; this keeps the entries sorted
// by cell, walks each row of cells in one run and marks the ids found, which a crowd's dense queries make worth it.
#include <cstdint>
#include <span>
#include <vector>

namespace engine::nav_detail {

class NeighbourGrid {
 public:
  explicit NeighbourGrid(float cellSize) : invCellSize_(1.f / cellSize) {}

  // Forgets every agent and makes room for `capacity` cell entries; later entries are dropped.
  void Clear(int capacity);
  // Adds agent `id` (agents come in order of their ids) over the cells that the box from (minX, minZ) to
  // (maxX, maxZ) touches.
  void Add(std::uint16_t id, float minX, float minZ, float maxX, float maxZ);
  // Puts into `ids` the agents in the cells that the box touches, up to ids.size() of them; returns how many.
  int Query(float minX, float minZ, float maxX, float maxZ, std::span<std::uint16_t> ids);

 private:
  int Cell(float v) const;
  void Sort();

  float invCellSize_;
  std::size_t capacity_ = 0;
  std::vector<std::uint64_t> entries_;  // cell row, cell, then the id reversed, in one key
  bool sorted_ = true;
  std::vector<std::uint32_t> seen_;     // per id: the query that last found it
  std::uint32_t query_ = 0;
};

}  // namespace engine::nav_detail
