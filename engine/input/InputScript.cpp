/*
 * Replays a text script of pointer, key and application events into a world, frame by frame. Load
 * checks and reads the file and hands its text to Parse, which validates the lines and keeps the
 * events sorted by frame. ApplyBefore then expects rising frame numbers: a cursor passes over the
 * events once, drags in progress wait in their own list, and both feed one batch of steps for the
 * pointer, keyboard and world. A failed Parse leaves the previous script and its progress as they
 * were.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/Quote.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

Status InputScript::Parse(const std::string& text, std::int64_t lastFrame) {
  std::vector<InputEvent> parsed;
  // Editors on some systems begin a text file with a byte-order mark.
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  const std::string beyond = "frame numbers end at " + std::to_string(kMaxFrame) + " (no run lasts longer)";
  for (std::size_t number = 1; std::getline(lines, line); ++number) {
    auto fail = [number](const std::string& why) {
      return Status::Failure("bad input script", "line " + std::to_string(number), why);
    };
    if (number > kMaxLines) return fail("more lines than the limit of " + std::to_string(kMaxLines));
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::int64_t frame = 0;
    std::string verb;
    if (!(in >> frame)) {
      // A number beyond the frame's type reads as its largest or smallest value.
      if (frame == std::numeric_limits<std::int64_t>::max()) return fail(beyond);
      if (frame == std::numeric_limits<std::int64_t>::min()) return fail("frame numbers start at 1");
      // The failed read leaves `in` unusable, so a fresh stream tells a line with other text, such
      // as "quit 5", from an empty one.
      if (std::string rest; std::istringstream(line) >> rest) return fail("expected a frame number first");
      continue;  // blank or comment-only
    }
    if (frame < 1) return fail("frame numbers start at 1");
    if (frame > kMaxFrame) return fail(beyond);
    if (!(in >> verb)) return fail("expected press, move, release, drag, pause, resume, quit or key after the frame");
    InputEvent e{frame};
    e.line = number;
    float x1, y1, x2, y2;
    if (verb == "press" || verb == "move") {
      if (!(in >> x1 >> y1)) return fail("expected X Y after " + verb);
      e.kind = verb == "press" ? InputEvent::Kind::Press : InputEvent::Kind::Move;
      e.position = {x1, y1};
    } else if (verb == "release" || verb == "pause" || verb == "resume" || verb == "quit") {
      e.kind = verb == "release" ? InputEvent::Kind::Release
               : verb == "pause" ? InputEvent::Kind::Pause
               : verb == "resume" ? InputEvent::Kind::Resume
                                  : InputEvent::Kind::Quit;
    } else if (verb == "drag") {
      int frames;
      if (!(in >> x1 >> y1 >> x2 >> y2 >> frames)) return fail("expected X1 Y1 X2 Y2 FRAMES after drag");
      if (frames < 1) return fail("a drag lasts at least one frame");
      // The release comes at frame + frames + 1, which may be kMaxFrame at the latest: a drag
      // starting at kMaxFrame - 5 can last 4 frames.
      if (frames >= kMaxFrame - frame) return fail("a drag must release by frame " + std::to_string(kMaxFrame));
      e.kind = InputEvent::Kind::Drag;
      e.position = {x1, y1};
      e.to = {x2, y2};
      e.frames = frames;
    } else if (verb == "key") {
      std::string name, change;
      if (!(in >> name >> change)) return fail("expected NAME down|up after key");
      const std::optional<Key> key = KeyNamed(name);
      if (!key) return fail("unknown key " + Quote(name));
      if (change != "down" && change != "up") return fail("expected down or up after the key name");
      e.kind = change == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      e.key = *key;
    } else {
      return fail("unknown event " + Quote(verb));
    }
    std::string extra;
    if (in >> extra) return fail("unexpected " + Quote(extra) + " at the end of the line");
    // Events past the end of the run are dropped only after validation, so mistakes in them are
    // still reported. A drag that starts in time is kept even if it would end later.
    if (frame <= lastFrame) parsed.push_back(e);
  }
  std::stable_sort(parsed.begin(), parsed.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  // drags_ points into events_, so it must be emptied whenever events_ is replaced.
  events_ = std::move(parsed);
  next_ = 0;
  drags_.clear();
  applied_ = 0;
  return {};
}

Status InputScript::Load(const std::filesystem::path& file, std::int64_t lastFrame) {
  std::error_code ec;
  // Checked before opening: opening a pipe waits for a writer, and a device may never end.
  if (!std::filesystem::is_regular_file(file, ec))
    return Status::Failure("cannot read input script", file.string(),
                           ec ? ec.message() : "not a regular file (a folder, a pipe or a device)");
  // On error file_size returns the largest value, which would look like a file that is too big;
  // the test of `ec` leaves that case to ReadFile.
  if (std::filesystem::file_size(file, ec) > kMaxBytes && !ec)
    return Status::Failure("cannot read input script", file.string(),
                           "larger than the limit of " + std::to_string(kMaxBytes >> 20) + " MB");
  const std::optional<std::string> text = ReadFile(file, kMaxBytes);
  if (!text) return Status::Failure("cannot read input script", file.string());
  const Status parsed = Parse(*text, lastFrame);
  // Parse knows only the line, so the file's path is put in front of it here.
  if (!parsed) return Status::Failure(parsed.What(), file.string() + " " + parsed.Where(), parsed.Why());
  return {};
}

std::int64_t InputScript::LastFrame() const {
  std::int64_t last = 0;
  // A drag at frame 10 lasting 5 frames moves on 11 to 15 and releases on 16. An empty script
  // gives 0.
  for (const InputEvent& e : events_)
    last = std::max(last, e.kind == InputEvent::Kind::Drag ? e.frame + e.frames + 1 : e.frame);
  return last;
}

bool InputScript::ApplyBefore(std::int64_t frame, World& world) {
  steps_.clear();
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const InputEvent& e = events_[next_];
    if (e.kind == InputEvent::Kind::Drag) {
      steps_.push_back({e.line, InputEvent::Kind::Press, e.position, e.key});
      drags_.push_back(&e);
    } else {
      steps_.push_back({e.line, e.kind, e.position, e.key});
    }
  }
  // Each held drag moves to where it is due by this frame, and lets go the frame after its last move.
  std::erase_if(drags_, [&](const InputEvent* d) {
    // A drag pressed on this very frame is also visited here, with `since` at 0, and makes its
    // first move on the next frame.
    const std::int64_t since = frame - d->frame;
    if (since < 1) return false;
    if (since <= d->frames) {
      // Dragging x from 100 to 200 over 4 frames gives 125 on the first move and exactly 200 on
      // the fourth.
      const float t = static_cast<float>(since) / static_cast<float>(d->frames);
      steps_.push_back({d->line, InputEvent::Kind::Move, glm::mix(d->position, d->to, t), d->key});
      return false;
    }
    // Makes up for a last move that was jumped over. For a drag due to end its moves on frame 15,
    // going from frame 13 straight to 20 sends that move now, before the release; after a call for
    // 15 it is not repeated.
    if (applied_ < d->frame + d->frames) steps_.push_back({d->line, InputEvent::Kind::Move, d->to, d->key});
    steps_.push_back({d->line, InputEvent::Kind::Release, d->to, d->key});
    return true;
  });
  // Updated only after the drags, which compare against the previous call's frame.
  applied_ = frame;
  // Moves of held drags were appended after the new events, so sorting by line puts them back in
  // script order. The sort must be stable: a drag's steps share one line, and its press must stay
  // before its moves and its release last.
  std::stable_sort(steps_.begin(), steps_.end(), [](auto& a, auto& b) { return a.line < b.line; });

  Pointer& pointer = world.Get<Pointer>();
  Keyboard& keyboard = world.Get<Keyboard>();
  for (const Step& s : steps_) {
    switch (s.kind) {
      case InputEvent::Kind::Press: pointer.Press(s.position); break;
      case InputEvent::Kind::Move: pointer.MoveTo(s.position); break;
      case InputEvent::Kind::Release: pointer.Release(); break;
      case InputEvent::Kind::Pause: world.AppPause(true); break;
      case InputEvent::Kind::Resume: world.AppPause(false); break;
      // Steps after the quit in this batch are not applied.
      case InputEvent::Kind::Quit: return false;
      case InputEvent::Kind::KeyDown: keyboard.Press(s.key); break;
      case InputEvent::Kind::KeyUp: keyboard.Release(s.key); break;
      case InputEvent::Kind::Drag: break;  // made into its press above
    }
  }
  return true;
}

}  // namespace engine
