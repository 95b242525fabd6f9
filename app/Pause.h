#pragma once
// Whether play pauses, from the window's focus and minimise changes: it pauses when the window loses its focus or
// is minimised, and resumes once it has the focus again.

namespace cellbreak {

class PauseState {
 public:
  enum class Change { FocusLost, FocusGained, Minimized, Restored };

  void Take(Change change) {
    switch (change) {
      case Change::FocusLost: focused_ = false; break;
      case Change::FocusGained:  // a window with the focus is on screen, whatever came before
        focused_ = true;
        minimized_ = false;
        break;
      case Change::Minimized: minimized_ = true; break;
      case Change::Restored: minimized_ = false; break;
    }
  }
  bool Paused() const { return !focused_ || minimized_; }

 private:
  bool focused_ = true;
  bool minimized_ = false;
};

}  // namespace cellbreak
