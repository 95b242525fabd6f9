#pragma once
// Explains each mechanic the first time a level has it: when a level loads, the cards of the mechanics it has
// (LevelMechanics) that the player has not been shown queue up, and during play they show one at a time, each for
// _showSeconds, beside the nearest such object to the lead: of the cards waiting, the one whose object is nearest
// to the lead comes next, so what he is about to meet is explained first. A card shown is remembered in
// Saves/Hints.json at once, so it never shows again; without that file (or with a bad one) every card shows anew.
// Hints only show: they catch no pointer and never hold play up. While the drag lesson teaches they wait; a death
// ends the card that is up.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/ui/DragHint.h"
#include "src/ui/HintCard.h"

namespace Client::Scripts::UI {

class FirstTimeHints : public engine::Component {
  ENGINE_COMPONENT(FirstTimeHints)

 public:
  static constexpr const char* kFileName = "Hints.json";

  void Fields(engine::FieldVisitor& v) override {
    v("_cards", _cards);
    v("_lesson", _lesson);
    v("_showSeconds", _showSeconds, {0.5, 60});
    v("_fadeSeconds", _fadeSeconds, {0, 5});
    v("_gapSeconds", _gapSeconds, {0, 10});
    v("_targetHeight", _targetHeight, {-100, 100});
    v("_inset", _inset, {0, 10000});
  }
  // Reads which mechanics have been explained and hides every card.
  void OnCreated() override;
  void OnLateFrame() override;

  // The card up in play, or null (also in the gap after a card).
  const HintCard* Showing() const { return _clock < _showSeconds ? _current.Get() : nullptr; }
  bool WasShown(Mechanic mechanic) const { return _shown.contains(mechanic); }

  // The file's text for `shown`, and back; none when the text is not such a file (names it does not know are
  // skipped, so a mechanic dropped from the game does not spoil the rest).
  static std::string ToJson(const std::set<Mechanic>& shown);
  static std::optional<std::set<Mechanic>> FromJson(std::string_view text);

 private:
  void OnLevelLoaded();
  // Takes the waiting card whose object is nearest to the lead and remembers it; false when none is left.
  bool Next();
  void Save();

  std::vector<engine::Ref<HintCard>> _cards;  // in this order when objects are as near
  engine::Ref<DragHint> _lesson;              // optional; the cards wait while it teaches
  float _showSeconds = 3.5f;                  // each card's time on screen, its fades included
  float _fadeSeconds = 0.3f;
  float _gapSeconds = 0.5f;    // between two cards
  float _targetHeight = 1.5f;  // world units above an object's feet that a card stands at
  // Canvas units a card's point keeps from the sides, the bottom and the top (under the HUD).
  engine::Vec3 _inset{420.f, 200.f, 620.f};

  std::set<Mechanic> _shown;
  std::vector<engine::Ref<HintCard>> _queue;  // this level's cards still to show
  engine::Ref<HintCard> _current;
  engine::Ref<engine::SceneObject> _target;  // what the current card stands beside
  engine::Vec3 _at{0.f};                     // where that was last seen
  float _clock = 0.f;                        // seconds of play since the current card came up
};

}  // namespace Client::Scripts::UI
