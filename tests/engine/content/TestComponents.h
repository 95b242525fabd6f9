#pragma once
// Components and an asset type that exist only for content tests.
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"

namespace contenttest {

enum class Mood { Calm, Angry };

// A text file as an asset.
struct Note {
  static constexpr const char* kAssetName = "note";
  std::string text;
};

// One field of every kind; records its creation hooks in `Journal`.
class Probe : public engine::Component {
  ENGINE_COMPONENT(Probe)
 public:
  static inline std::vector<std::string> Journal;

  bool flag = false;
  int count = 0;
  float speed = 0.f;
  double precise = 0.0;
  std::string label;
  engine::Vec3 offset{0.f};
  engine::Euler turn;
  Mood mood = Mood::Calm;
  engine::LayerMask mask;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> peer;
  engine::Asset<engine::Template> spawn;
  engine::Asset<Note> note;
  std::vector<int> numbers;
  std::vector<engine::Ref<engine::SceneObject>> targets;

  // What the creation hook saw: fields and references must be in place before it runs.
  engine::SceneObject* targetAtCreation = nullptr;

  void Fields(engine::FieldVisitor& v) override {
    v("flag", flag);
    v("count", count);
    v("speed", speed);
    v("precise", precise);
    v("label", label);
    v("offset", offset);
    v("turn", turn);
    v("mood", mood);
    v("mask", mask);
    v("target", target);
    v("peer", peer);
    v("spawn", spawn);
    v("note", note);
    v("numbers", numbers);
    v("targets", targets);
  }
  void OnCreated() override {
    targetAtCreation = target.Get();
    Journal.push_back("created " + Owner().Name());
  }
  void OnEnabled() override { Journal.push_back("enabled " + Owner().Name()); }
  void OnFirstFrame() override { Journal.push_back("first " + Owner().Name()); }
};

// A second class, for references of the wrong type.
class Marker : public engine::Component {
  ENGINE_COMPONENT(Marker)
 public:
  int id = 0;
  void Fields(engine::FieldVisitor& v) override { v("id", id); }
};

// Fields that declare the limits their code relies on.
class Gauge : public engine::Component {
  ENGINE_COMPONENT(Gauge)
 public:
  int rays = 1;
  float angle = 10.f;
  std::vector<int> slots{0};
  std::string word;
  engine::Ref<Marker> needed;

  void Fields(engine::FieldVisitor& v) override {
    v("rays", rays, {0, 5});
    v("angle", angle, {0, 179});
    v("slots", slots, {.min = 0, .max = 9, .maxLength = 3});
    v("word", word, {.maxLength = 8});
    v("needed", needed, {.required = true});
  }
};

}  // namespace contenttest

template <>
struct engine::EnumNames<contenttest::Mood> {
  static constexpr std::string_view names[] = {"Calm", "Angry"};
};
