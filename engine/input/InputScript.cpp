#include "engine/input/InputScript.h"

#include <algorithm>
#include <sstream>

#include "engine/core/World.h"
#include "engine/input/Pointer.h"

namespace engine {

Status InputScript::Parse(const std::string& text, std::int64_t lastFrame) {
  std::vector<InputEvent> parsed;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    auto fail = [number](const std::string& why) {
      return Status::Failure("bad input script", "line " + std::to_string(number), why);
    };
    std::int64_t frame;
    std::string verb;
    if (!(in >> frame)) {
      if (std::string rest; std::istringstream(line) >> rest) return fail("expected a frame number first");
      continue;  // blank or comment-only
    }
    if (frame < 1) return fail("frame numbers start at 1");
    if (!(in >> verb)) return fail("expected press, move, release, drag, pause, resume, quit or key after the frame");
    InputEvent e{frame};
    float x1, y1, x2, y2;
    int frames;
    if (verb == "press" || verb == "move") {
      if (!(in >> x1 >> y1)) return fail("expected X Y after " + verb);
      e.kind = verb == "press" ? InputEvent::Kind::Press : InputEvent::Kind::Move;
      e.position = {x1, y1};
      parsed.push_back(e);
    } else if (verb == "release" || verb == "pause" || verb == "resume" || verb == "quit") {
      e.kind = verb == "release" ? InputEvent::Kind::Release
               : verb == "pause" ? InputEvent::Kind::Pause
               : verb == "resume" ? InputEvent::Kind::Resume
                                  : InputEvent::Kind::Quit;
      parsed.push_back(e);
    } else if (verb == "drag") {
      if (!(in >> x1 >> y1 >> x2 >> y2 >> frames)) return fail("expected X1 Y1 X2 Y2 FRAMES after drag");
      if (frames < 1) return fail("a drag lasts at least one frame");
      // Within the run only: moves on the frames after the press, the release on the frame after the last move.
      if (frame <= lastFrame) {
        const std::int64_t span = lastFrame - frame;  // frames of the run after the press
        parsed.push_back({frame, InputEvent::Kind::Press, {x1, y1}});
        for (std::int64_t i = 1; i <= std::min<std::int64_t>(frames, span); ++i) {
          const float t = static_cast<float>(i) / static_cast<float>(frames);
          parsed.push_back({frame + i, InputEvent::Kind::Move, glm::mix(Vec2(x1, y1), Vec2(x2, y2), t)});
        }
        if (frames < span) parsed.push_back({frame + frames + 1, InputEvent::Kind::Release, {x2, y2}});
      }
    } else if (verb == "key") {
      std::string name, change;
      if (!(in >> name >> change)) return fail("expected NAME down|up after key");
      const std::optional<Key> key = KeyNamed(name);
      if (!key) return fail("unknown key '" + name + "'");
      if (change != "down" && change != "up") return fail("expected down or up after the key name");
      e.kind = change == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      e.key = *key;
      parsed.push_back(e);
    } else {
      return fail("unknown event '" + verb + "'");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected '" + extra + "' at the end of the line");
  }
  std::stable_sort(parsed.begin(), parsed.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  events_ = std::move(parsed);
  next_ = 0;
  return {};
}

bool InputScript::ApplyBefore(std::int64_t frame, World& world) {
  Pointer& pointer = world.Get<Pointer>();
  Keyboard& keyboard = world.Get<Keyboard>();
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const InputEvent& e = events_[next_];
    switch (e.kind) {
      case InputEvent::Kind::Press: pointer.Press(e.position); break;
      case InputEvent::Kind::Move: pointer.MoveTo(e.position); break;
      case InputEvent::Kind::Release: pointer.Release(); break;
      case InputEvent::Kind::Pause: world.AppPause(true); break;
      case InputEvent::Kind::Resume: world.AppPause(false); break;
      case InputEvent::Kind::Quit: ++next_; return false;
      case InputEvent::Kind::KeyDown: keyboard.Press(e.key); break;
      case InputEvent::Kind::KeyUp: keyboard.Release(e.key); break;
    }
  }
  return true;
}

}  // namespace engine
