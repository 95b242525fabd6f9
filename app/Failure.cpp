/*
 * Prints failed statuses to standard error and hands back the caller's exit code, so reporting and
 * returning fit in one statement.
 */
#include "app/Failure.h"

#include <cstdio>

namespace cellbreak {

void Report(std::span<const engine::Status> failures) {
  for (const engine::Status& f : failures) std::fprintf(stderr, "cellbreak: %s\n", f.ToString().c_str());
}

int Fail(std::span<const engine::Status> failures, int code) {
  Report(failures);
  return code;
}

}  // namespace cellbreak
