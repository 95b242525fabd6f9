/*
 * Keeps the process-wide list of figures as two vectors, names and pointers, that share one index.
 * Register adds to both and nothing is removed, so an index stays valid once given.
 */
#include "engine/animation/Figure.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Made on first use, so that registrations from any static initialiser find them.
std::vector<std::string_view>& RegisteredNames() {
  static std::vector<std::string_view> names;
  return names;
}

std::vector<const Figure*>& RegisteredFigures() {
  static std::vector<const Figure*> figures;
  return figures;
}

}  // namespace

bool Figures::Register(std::string_view name, const Figure& figure) {
  if (IndexOf(name) >= 0) return false;
  // The view is stored, not its characters, so the text behind `name` must outlive the list.
  RegisteredNames().push_back(name);
  RegisteredFigures().push_back(&figure);
  return true;
}

const Figure* Figures::At(int index) {
  const auto& figures = RegisteredFigures();
  return index >= 0 && static_cast<std::size_t>(index) < figures.size() ? figures[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

int Figures::IndexOf(std::string_view name) {
  const auto& names = RegisteredNames();
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// A later Register may reallocate the vector and leave this span dangling.
std::span<const std::string_view> Figures::Names() { return RegisteredNames(); }

}  // namespace engine
