/*
 * Turns lifecycle callbacks into text: each override hands a fixed word to one helper, which
 * appends "tag:word" to a journal the caller owns. Recorders given the same journal leave their
 * entries in call order, so one vector shows how callbacks of several components interleave.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace coretest {

class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnAppPause(bool p) override { Note(p ? "pause" : "resume"); }
  void OnAppQuit() override { Note("quit"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* what) { journal_.push_back(tag_ + ":" + what); }
  // Held by reference, so the vector must outlive the recorder, including its OnDestroyed call.
  std::vector<std::string>& journal_;
  std::string tag_;
};

}  // namespace coretest
