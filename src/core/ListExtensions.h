#pragma once
// Small list helpers.
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Client::Scripts::Helpers::Extensions {

struct ListExtensions {
  // Shuffles `list` in place (Fisher-Yates from the end) with the shared generator.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = engine::Random::Range(0, n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }
};

}  // namespace Client::Scripts::Helpers::Extensions
