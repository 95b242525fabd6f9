/*
 * Keeps the resets in a function-local list, so static initialisers of other source files can
 * register in any order.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

bool StaticReset::Register(std::function<void()> reset) {
  resets().push_back(std::move(reset));
  return true;
}

void StaticReset::RunAll() {
  for (auto& r : resets()) r();
}

}  // namespace engine
