// The neighbour grid finds the same agents, in the same order and cut at the same count, as Detour's proximity
// grid, for crowds packed and sparse, agents over several cells, boxes across the axes, and grids too small for
// every agent.
#include <gtest/gtest.h>
#include <recastnavigation/DetourProximityGrid.h>

#include <random>
#include <vector>

#include "engine/navigation/detail/NeighbourGrid.h"

namespace {

using engine::nav_detail::NeighbourGrid;

struct Crowd {
  const char* name;
  int agents;
  float spread;    // metres: agents stand within [-spread, spread] on both axes
  float radius;    // metres, each agent's a little more or less
  float range;     // metres around each agent that it looks in
  int capacity;    // cell entries
  int room;        // ids one query may give
  bool fills;      // some queries find more agents than they have room for
};
void PrintTo(const Crowd& c, std::ostream* os) { *os << c.name; }

const Crowd kCrowds[] = {
    {"PackedAroundTheOrigin", 80, 6.f, 0.35f, 4.2f, 640, 32, true},
    {"SparseOverAYard", 40, 40.f, 0.4f, 4.8f, 320, 32, false},
    {"WideAgentsOverSeveralCells", 30, 10.f, 2.f, 8.f, 256, 32, false},
    {"FewerEntriesThanCells", 60, 8.f, 1.f, 5.f, 100, 32, false},
    {"LittleRoomPerQuery", 50, 5.f, 0.35f, 6.f, 400, 4, true},
};

class NeighbourGrids : public testing::TestWithParam<Crowd> {};

TEST_P(NeighbourGrids, AnswerAsDetoursProximityGrid) {
  const Crowd& c = GetParam();
  constexpr float kCell = 2.5f;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-c.spread, c.spread), size(0.8f * c.radius, 1.2f * c.radius);
  dtProximityGrid* reference = dtAllocProximityGrid();
  ASSERT_TRUE(reference->init(c.capacity, kCell));
  NeighbourGrid grid(kCell);
  grid.Clear(c.capacity);
  struct Agent {
    float x, z;
  };
  std::vector<Agent> agents;
  for (int i = 0; i < c.agents; ++i) {
    const Agent a{at(rng), at(rng)};
    const float r = size(rng);
    agents.push_back(a);
    reference->addItem(static_cast<unsigned short>(i), a.x - r, a.z - r, a.x + r, a.z + r);
    grid.Add(static_cast<std::uint16_t>(i), a.x - r, a.z - r, a.x + r, a.z + r);
  }
  int full = 0;
  for (const Agent& a : agents) {
    std::vector<unsigned short> expected(static_cast<std::size_t>(c.room));
    std::vector<std::uint16_t> found(static_cast<std::size_t>(c.room));
    const int n = reference->queryItems(a.x - c.range, a.z - c.range, a.x + c.range, a.z + c.range, expected.data(), c.room);
    expected.resize(static_cast<std::size_t>(n));
    found.resize(static_cast<std::size_t>(grid.Query(a.x - c.range, a.z - c.range, a.x + c.range, a.z + c.range, found)));
    EXPECT_EQ(found, std::vector<std::uint16_t>(expected.begin(), expected.end()));
    full += n == c.room;
  }
  dtFreeProximityGrid(reference);
  EXPECT_EQ(full > 0, c.fills) << full << " queries filled their room";
}

INSTANTIATE_TEST_SUITE_P(Table, NeighbourGrids, testing::ValuesIn(kCrowds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
