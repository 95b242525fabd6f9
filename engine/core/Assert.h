#pragma once
// Checks of programmer errors (a broken precondition), in debug builds only. Bad content and bad files are not
// programmer errors: they keep their clear error messages in every build.

namespace engine::detail {

// Prints the failed condition, where it failed and why, then aborts. (The place is spelled with the
// preprocessor: not every supported compiler provides a source location with the standard library in use.)
[[noreturn]] void AssertFailed(const char* condition, const char* why, const char* file, unsigned line,
                               const char* function);

}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, why) static_cast<void>(0)
#else
#define ENGINE_ASSERT(condition, why) \
  ((condition) ? static_cast<void>(0)  \
               : ::engine::detail::AssertFailed(#condition, why, __FILE__, __LINE__, __func__))
#endif
