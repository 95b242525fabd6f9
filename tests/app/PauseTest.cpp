// When a windowed run pauses: the decision the window loop takes from its focus and minimise changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Pause.h"

namespace {

using cellbreak::PauseState;
using Change = PauseState::Change;

// One run of window changes. The paused string holds one character for each change, so it must be
// as long as the changes for the final comparison to pass.
struct PauseCase {
  const char* name;
  std::vector<Change> changes;
  std::string paused;  // after each change: 'P' paused, '-' running
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

// In the third case Restored does not end the pause, because the focus is still lost: three
// changes give PPP and only the focus gain gives the dash. The fourth shows that a focus gain
// alone ends a pause begun by minimising, with no Restored.
const PauseCase kCases[] = {
    {"FocusLostPausesFocusGainedResumes", {Change::FocusLost, Change::FocusGained}, "P-"},
    {"MinimisedPausesRestoredResumes", {Change::Minimized, Change::Restored}, "P-"},
    {"RestoredInTheBackgroundStaysPaused",
     {Change::FocusLost, Change::Minimized, Change::Restored, Change::FocusGained}, "PPP-"},
    {"FocusGainedWhileMinimisedResumes", {Change::Minimized, Change::FocusGained}, "P-"},
    {"RepeatedLossesNeedOneGain", {Change::FocusLost, Change::FocusLost, Change::FocusGained}, "PP-"},
};

class WindowPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(WindowPause, FollowsFocusAndMinimise) {
  PauseState pause;
  EXPECT_FALSE(pause.Paused()) << "a new window runs";
  std::string seen;
  for (Change c : GetParam().changes) {
    pause.Take(c);
    seen += pause.Paused() ? 'P' : '-';
  }
  EXPECT_EQ(seen, GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowPause, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
