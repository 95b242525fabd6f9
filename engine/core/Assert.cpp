/*
 * Reports a failed check on standard error, then ends the process; the flush comes first because
 * abort need not write out buffered output.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const char* why, const char* file, unsigned line, const char* function) {
  std::fprintf(stderr, "%s:%u: %s: assertion `%s` failed: %s\n", file, line, function, condition, why);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
