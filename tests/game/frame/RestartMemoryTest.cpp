// Restarting a level over and over keeps the heap flat.
#include "src/game/LevelManager.h"
#include "tests/game/frame/HeapWatch.h"
#include "tests/game/frame/YardFixture.h"

namespace frametest {
namespace {

class RestartMemory : public YardFixture {
 protected:
  void Restarts(int n) {
    for (int i = 0; i < n; ++i) {
      Client::Scripts::Managers::LevelManager::RestartLevelRequest.Pub();
      Frames(2);
    }
  }
};

TEST_F(RestartMemory, HeapAfterManyRestartsStaysWithinOnePercentOfThatAfterAFew) {
  StartYard();
  Restarts(20);
  const std::size_t early = HeapInUse();
  Restarts(300);
  EXPECT_LE(HeapInUse(), early + early / 100) << "from " << early << " bytes";
}

}  // namespace
}  // namespace frametest
