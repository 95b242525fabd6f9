#pragma once
// The latest `N` records of something that happens again and again (sounds asked for, haptic pulses): what tests
// read back, bounded so that a long run keeps no more than that.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T, std::size_t N>
class Recent {
 public:
  static constexpr std::size_t kCapacity = N;
  void Add(T item) {
    if (items_.size() == N) items_.erase(items_.begin());
    items_.push_back(std::move(item));
  }
  // Oldest first.
  const std::vector<T>& Items() const { return items_; }

 private:
  std::vector<T> items_;
};

}  // namespace engine
