#pragma once
// Reports the course of play to the analytics service: "LevelStarted" on every level load, "LevelPassed" at the
// finish and "LevelFailed" on a loss, each with "Level" = the counter, after a development log line. The counter
// is taken from the stored progress once, while it is still -1, and goes up by one with every passed level. A win's
// stars are reported as "LevelStars" ("Level", "Stars") and a purchase as "LookBought" ("Look", "Price").
#include "engine/core/Component.h"

namespace Client::Scripts::Analytics {

class AnalyticsHelper : public engine::Component {
  ENGINE_COMPONENT(AnalyticsHelper)

 public:
  // The level number reported; -1 until the progress has been loaded. Lasts the process.
  static inline int _index = -1;

  // Initialises the analytics service and listens to the level's course.
  void OnCreated() override;

 private:
  void Report(const char* logPrefix, const char* event) const;

  static const bool resetRegistered;
};

}  // namespace Client::Scripts::Analytics
