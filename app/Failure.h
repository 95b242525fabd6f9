#pragma once
// How the executable reports what keeps it from running: one "cellbreak: ..." line on standard error per failure.
#include <span>

#include "engine/core/Status.h"

namespace cellbreak {

// Exit codes besides 0 (and 1 for a check that finds errors).
inline constexpr int kCannotStartExitCode = 2;  // bad options, input, trace or content
inline constexpr int kNoWindowExitCode = 3;     // no window with an OpenGL 3.3 or OpenGL ES 3.0 context

// Prints every failure, each on a line of its own.
void Report(std::span<const engine::Status> failures);
// Reports the failures and returns `code`, for `return Fail(...)` from a run.
int Fail(std::span<const engine::Status> failures, int code = kCannotStartExitCode);
inline int Fail(const engine::Status& failure, int code = kCannotStartExitCode) { return Fail({&failure, 1}, code); }

}  // namespace cellbreak
