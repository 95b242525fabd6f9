/*
 * Checks how the default data folder is derived from XDG_DATA_HOME and HOME. Each case sets both
 * variables for its own duration, asks for the path and then puts the environment back, so the
 * machine's real settings neither affect the result nor get lost.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"

namespace {

// Sets or clears an environment variable for the scope, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  // Empty means the variable was not set, which differs from being set to an empty string; the
  // destructor unsets it in that case.
  std::optional<std::string> old_;
};

struct FolderCase {
  const char* name;
  // Null clears the variable, while an empty string sets it to nothing; both fall back to home, as
  // does a relative path.
  const char* xdg;
  const char* home;
  const char* expected;
};

class DataFolderDefault : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderDefault, FollowsTheEnvironment) {
  const FolderCase& c = GetParam();
  ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(engine::DataFolder::DefaultPath(), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderDefault,
    ::testing::Values(FolderCase{"Xdg", "/data", "/home/p", "/data/cellbreak"},
                      FolderCase{"RelativeXdgIgnored", "data", "/home/p", "/home/p/.local/share/cellbreak"},
                      FolderCase{"EmptyXdgIgnored", "", "/home/p", "/home/p/.local/share/cellbreak"},
                      FolderCase{"NoXdg", nullptr, "/home/p", "/home/p/.local/share/cellbreak"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
