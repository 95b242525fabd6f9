#pragma once
// Checks of programmer errors (a broken precondition), in debug builds only. Bad content and bad files are not
// programmer errors: they keep their clear error messages in every build.
#include <source_location>

namespace engine::detail {

// Prints the failed condition, where it failed and why, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* why, std::source_location where);

}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, why) static_cast<void>(0)
#else
#define ENGINE_ASSERT(condition, why)   \
  ((condition) ? static_cast<void>(0) \
               : ::engine::detail::AssertFailed(#condition, why, std::source_location::current()))
#endif
