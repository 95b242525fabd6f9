/*
 * Packs each cell an agent's box touches into one 64-bit integer, so that plain integer order is
 * the order queries answer in. Clear starts a round, Add appends entries unsorted, and the first
 * Query after that sorts them for the queries that follow. An agent can lie in several cells, so
 * Query stamps the ids it returns with its own number.
 */
#include "engine/navigation/detail/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::nav_detail {

namespace {

constexpr int kBias = 1 << 19;  // cells from -2^19 to 2^19 - 1 along each axis: far beyond any level
constexpr std::uint64_t kIdBits = 16;

// The bias makes negative cells non-negative, so keys sort by row, then cell: cell -1 packs as
// 524287 and cell 0 as 524288.
std::uint64_t Key(int row, int cell, std::uint16_t id) {
  return static_cast<std::uint64_t>(row + kBias) << (20 + kIdBits) | static_cast<std::uint64_t>(cell + kBias) << kIdBits |
         static_cast<std::uint64_t>(0xffff - id);
}

}  // namespace

int NeighbourGrid::Cell(float v) const { return static_cast<int>(std::floor(v * invCellSize_)); }

void NeighbourGrid::Clear(int capacity) {
  entries_.clear();
  capacity_ = static_cast<std::size_t>(capacity);
  entries_.reserve(capacity_);
  sorted_ = true;
}

void NeighbourGrid::Add(std::uint16_t id, float minX, float minZ, float maxX, float maxZ) {
  const int x0 = Cell(minX), z0 = Cell(minZ), x1 = Cell(maxX), z1 = Cell(maxZ);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1 && entries_.size() < capacity_; ++x) entries_.push_back(Key(z, x, id));
  sorted_ = false;
  if (seen_.size() <= id) seen_.resize(id + 1u, query_);
}

void NeighbourGrid::Sort() {
  std::sort(entries_.begin(), entries_.end());
  sorted_ = true;
}

int NeighbourGrid::Query(float minX, float minZ, float maxX, float maxZ, std::span<std::uint16_t> ids) {
  if (!sorted_) Sort();
  const int x0 = Cell(minX), z0 = Cell(minZ), x1 = Cell(maxX), z1 = Cell(maxZ);
  if (++query_ == 0) {  // the marks wrapped around: none may pass for this query's
    std::fill(seen_.begin(), seen_.end(), 0u);
    query_ = 1;
  }
  int n = 0;
  for (int z = z0; z <= z1; ++z) {
    // Id 0 packs as 0xffff and id 0xffff as 0, so these two keys enclose every id in cells x0 to
    // x1.
    const std::uint64_t last = Key(z, x1, 0);
    for (auto it = std::lower_bound(entries_.begin(), entries_.end(), Key(z, x0, 0xffff)); it != entries_.end() && *it <= last;
         ++it) {
      const auto id = static_cast<std::uint16_t>(0xffff - (*it & 0xffff));
      if (seen_[id] == query_) continue;
      if (n == static_cast<int>(ids.size())) return n;
      seen_[id] = query_;
      ids[static_cast<std::size_t>(n++)] = id;
    }
  }
  return n;
}

}  // namespace engine::nav_detail
