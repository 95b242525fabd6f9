#pragma once
// How the window suits the device it opens on, read from the environment: whether the session is a phone's shell,
// and which edges of the screen a notch or rounded corners hide.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Status.h"
#include "engine/input/ScreenMapping.h"

namespace cellbreak {

// The variable that gives the safe area: "TOP RIGHT BOTTOM LEFT" in screen points, or one number for all four.
inline constexpr const char* kSafeAreaVariable = "CELLBREAK_SAFE_AREA";

// An environment variable's value, or null when it is not set.
using Environment = std::function<const char*(const char* name)>;

// Whether the session runs a phone's shell: Phosh, Lomiri or Sxmo in XDG_CURRENT_DESKTOP, Plasma Mobile's
// PLASMA_PLATFORM of "phone…", or QT_QUICK_CONTROLS_MOBILE switched on, as mobile distributions set it.
bool IsPhoneShell(const Environment& environment);

// The insets in `text` (as kSafeAreaVariable takes them); none, with why, for anything else.
engine::Result<engine::Insets> ParseSafeArea(std::string_view text);

}  // namespace cellbreak
