/*
 * Turns game events into analytics events and log lines. OnCreated makes the subscriptions; loss,
 * finish and level load go through Report, which adds the shared _index, while stars and purchases
 * carry their own values.
 */
#include "src/services/AnalyticsHelper.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "src/game/DataManager.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"

namespace Client::Scripts::Analytics {

ENGINE_REGISTER_COMPONENT(AnalyticsHelper);

// The counter is static and outlives a world, so a reset has to put back the -1 that lets stored
// progress seed it again.
const bool AnalyticsHelper::resetRegistered = engine::StaticReset::Register([] { _index = -1; });

void AnalyticsHelper::OnCreated() {
  GetWorld().Get<engine::Analytics>().Initialise();
  Crossing::OnLose.Sub(this, [this] { Report("OnLose ", "LevelFailed"); });
  Managers::GameManager::OnFinish.Sub(this, [this](BasePlayer*, engine::Vec3) {
    Report("OnFinish ", "LevelPassed");
    // Raised after the report, so a win counts for the level just played: at 4, LevelPassed
    // carries 4 and the next LevelStarted carries 5.
    ++_index;
  });
  Managers::LevelManager::OnLevelLoaded.Sub(this, [this] { Report("OnLevelLoaded ", "LevelStarted"); });
  Managers::DataManager::OnDataLoaded.Sub(this, [] {
    // Only an unset counter is seeded; a later load leaves one that has already advanced alone.
    if (_index == -1) _index = PlayerData::Level();
  });
  // A star result names the level it was won on, which may be a replay behind the counter.
  ProgressData::OnStarsEarned.Sub(this, [this](int level, int stars) {
    engine::Log::Write("OnStarsEarned " + std::to_string(level) + " " + std::to_string(stars));
    GetWorld().Get<engine::Analytics>().LogEvent("LevelStars", {{"Level", level}, {"Stars", stars}});
  });
  ProgressData::OnLookBought.Sub(this, [this](const std::string& look, int price) {
    engine::Log::Write("OnLookBought " + look + " " + std::to_string(price));
    GetWorld().Get<engine::Analytics>().LogEvent("LookBought", {{"Look", look}, {"Price", price}});
  });
}

void AnalyticsHelper::Report(const char* logPrefix, const char* event) const {
  engine::Log::Write(logPrefix + std::to_string(_index));
  GetWorld().Get<engine::Analytics>().LogEvent(event, {{"Level", _index}});
}

}  // namespace Client::Scripts::Analytics
