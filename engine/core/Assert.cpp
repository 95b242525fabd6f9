#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const char* why, std::source_location where) {
  std::fprintf(stderr, "%s:%u: %s: assertion `%s` failed: %s\n", where.file_name(), static_cast<unsigned>(where.line()),
               where.function_name(), condition, why);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
