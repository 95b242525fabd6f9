// How the window reads the device from the environment: phone shells by their session variables, and the safe
// area's insets.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/WindowForm.h"

namespace {

using cellbreak::IsPhoneShell;
using cellbreak::ParseSafeArea;

// A variable that is missing from the map counts as unset.
struct ShellCase {
  const char* name;
  std::map<std::string, std::string> variables;
  bool phone;
};

const ShellCase kShellCases[] = {
    {"nothing set", {}, false},
    {"a desktop session", {{"XDG_CURRENT_DESKTOP", "GNOME"}}, false},
    {"Phosh names itself before GNOME", {{"XDG_CURRENT_DESKTOP", "Phosh:GNOME"}}, true},
    {"desktops are matched whole and in any case", {{"XDG_CURRENT_DESKTOP", "ubuntu:LOMIRI"}}, true},
    {"a name that only contains a phone shell's", {{"XDG_CURRENT_DESKTOP", "Phoshy"}}, false},
    {"Sxmo", {{"XDG_CURRENT_DESKTOP", "sxmo"}}, true},
    {"Plasma Mobile on a handset", {{"XDG_CURRENT_DESKTOP", "KDE"}, {"PLASMA_PLATFORM", "phone:handset"}}, true},
    {"Plasma on a desktop", {{"XDG_CURRENT_DESKTOP", "KDE"}, {"PLASMA_PLATFORM", "desktop"}}, false},
    {"a mobile distribution's switch on", {{"QT_QUICK_CONTROLS_MOBILE", "true"}}, true},
    {"and off", {{"QT_QUICK_CONTROLS_MOBILE", "0"}}, false},
};

TEST(WindowForm, PhoneShellsAreToldByTheirSessionVariables) {
  for (const ShellCase& c : kShellCases) {
    // Takes the place of the environment: null for an unset variable, as getenv gives. The pointer
    // returned leads into the case's own map, which outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.variables.find(name);
      return it == c.variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(IsPhoneShell(lookup), c.phone) << c.name;
  }
}

struct AreaCase {
  const char* text;
  // The sides go top, right, bottom, left, the order of the numbers in the text.
  engine::Insets insets;
};

// "44 0 34 0" is 44 at the top and 34 at the bottom. Commas separate as well as blanks do, and a
// single number such as 20 goes to all four sides.
const AreaCase kAreas[] = {
    {"44 0 34 0", {44, 0, 34, 0}},
    {"12.5,1,2,3", {12.5f, 1, 2, 3}},
    {" 20 ", {20, 20, 20, 20}},
    {"0", {0, 0, 0, 0}},
};

TEST(WindowForm, SafeAreaIsFourSidesOrOneForAll) {
  for (const AreaCase& c : kAreas) {
    auto insets = ParseSafeArea(c.text);
    // Has to stop the test on failure, because the lines below dereference the result.
    ASSERT_TRUE(insets) << c.text << ": " << insets.GetStatus().ToString();
    EXPECT_EQ(insets->top, c.insets.top) << c.text;
    EXPECT_EQ(insets->right, c.insets.right) << c.text;
    EXPECT_EQ(insets->bottom, c.insets.bottom) << c.text;
    EXPECT_EQ(insets->left, c.insets.left) << c.text;
  }
}

TEST(WindowForm, SafeAreaRefusesWhatIsNotSizesNamingTheVariable) {
  // Only one or four numbers are accepted, so none, two, three and five are refused. "nan" and
  // "inf" are spellings that C's number parsing accepts, and "1e9" is a finite number, so reading
  // a number is not enough to accept it.
  for (const char* text : {"", "10 20", "10 20 30", "1 2 3 4 5", "-4", "top", "10px", "nan", "inf 0 0 0", "1e9"}) {
    const auto parsed = ParseSafeArea(text);
    ASSERT_FALSE(parsed) << '"' << text << '"';
    // The error is placed at the variable, which tells the user which setting to correct.
    EXPECT_EQ(parsed.GetStatus().Where(), cellbreak::kSafeAreaVariable) << text;
  }
}

}  // namespace
