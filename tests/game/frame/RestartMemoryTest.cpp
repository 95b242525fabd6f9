// Loading levels over and over keeps the heap flat: restarts of one level, and next-level cycles through the
// whole sequence.
#include "src/game/LevelManager.h"
#include "tests/support/HeapWatch.h"
#include "tests/game/frame/YardFixture.h"

namespace frametest {
namespace {

using testsupport::AllocationsDuring;
using testsupport::HeapInUse;

using Client::Scripts::Managers::LevelManager;

struct ReloadCase {
  const char* name;
  EventSystem::UniEvent<>& request;
  int early, late;  // loads before the first and before the second measurement
};

class ReloadMemory : public YardFixture, public ::testing::WithParamInterface<ReloadCase> {
 protected:
  void Loads(int n) {
    for (int i = 0; i < n; ++i) {
      GetParam().request.Pub();
      Frames(2);
    }
  }
};

TEST_P(ReloadMemory, HeapAfterManyLoadsStaysWithinOnePercentOfThatAfterAFew) {
  StartYard();
  Loads(GetParam().early);
  const std::size_t early = HeapInUse();
  Loads(GetParam().late);
  EXPECT_LE(HeapInUse(), early + early / 100) << "from " << early << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Frame, ReloadMemory,
                         ::testing::Values(ReloadCase{"Restarts", LevelManager::RestartLevelRequest, 20, 300},
                                           ReloadCase{"NextLevelCycles", LevelManager::NextLevelRequest, 24, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frametest
