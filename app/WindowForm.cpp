/*
 * Works out from text in the environment whether a phone's shell runs the session and how far play
 * must keep from each edge of the screen. Both jobs cut their lists with one splitter that drops
 * empty parts. The shell test stops at the first hint that matches and reads variables through the
 * function it is handed, while the insets are parsed strictly: one bad part refuses the whole
 * text.
 */
#include "app/WindowForm.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace cellbreak {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// The parts of `text` between any of `separators`, empty ones left out.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at < text.size();) {
    // The last part has no separator after it: npos is cut to the text's length, since npos + 1
    // would wrap to 0 and start the loop over.
    const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

}  // namespace

bool IsPhoneShell(const Environment& environment) {
  constexpr std::array kPhoneDesktops{"Phosh", "Lomiri", "sxmo"};
  if (const char* desktops = environment("XDG_CURRENT_DESKTOP"))
    for (std::string_view desktop : Split(desktops, ":"))
      if (std::ranges::any_of(kPhoneDesktops, [&](const char* phone) { return SameLetters(desktop, phone); }))
        return true;
  if (const char* platform = environment("PLASMA_PLATFORM"); platform && std::string_view(platform).starts_with("phone"))
    return true;
  const char* mobile = environment("QT_QUICK_CONTROLS_MOBILE");
  return mobile && (std::string_view(mobile) == "1" || SameLetters(mobile, "true"));
}

engine::Result<engine::Insets> ParseSafeArea(std::string_view text) {
  const auto refuse = [&] {
    return engine::Status::Failure("bad safe area", kSafeAreaVariable,
                                   "expected TOP RIGHT BOTTOM LEFT or one size, in points from 0 up, not \"" +
                                       std::string(text) + "\"");
  };
  std::vector<float> sides;
  for (std::string_view part : Split(text, " ,\t")) {
    float value = 0.f;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Written as !(value >= 0) so that NaN, which from_chars can read, is refused too. The end
    // test refuses "12px", and the upper bound refuses infinity.
    if (error != std::errc() || end != part.data() + part.size() || !(value >= 0.f) || value > 1e5f) return refuse();
    sides.push_back(value);
  }
  if (sides.size() == 1) return engine::Insets{sides[0], sides[0], sides[0], sides[0]};
  if (sides.size() == 4) return engine::Insets{sides[0], sides[1], sides[2], sides[3]};
  return refuse();
}

}  // namespace cellbreak
