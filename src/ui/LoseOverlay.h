#pragma once
// The lose screen: shown once per level, a delay after the first loss, unless a level loads in that delay. Its
// title says what ended the last lead, and its button restarts the level. The delay is a beat of its own: the
// loss sounds by its cause at once, and a banner with the title pops up and stays until the screen shows.
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/core/UniEvent.h"
#include "src/services/AudioManager.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts {
class BasePlayer;
class BaseTrap;
}  // namespace Client::Scripts

namespace Client::Scripts::UI {

class LoseOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(LoseOverlay)

 public:
  // The level is lost.
  static inline EventSystem::UniEvent<> OnLose{"LoseOverlay.OnLose"};

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;

  // What ended the last lead of a lost level, as far as the screen has heard.
  struct LeadEnd {
    bool died = false;               // without a death, the countdown ran out on him
    bool caught = false;             // a guard caught him
    const BaseTrap* trap = nullptr;  // the trap his death names, or whose blow landed in the frame of his death
  };
  // The title for `end`: TIME'S UP, CAUGHT!, SPIKED!, or CRUSHED! for jaws and trap doors; a death of no known
  // cause keeps the generic GAME OVER.
  static std::string_view TitleFor(const LeadEnd& end);
  // The sound of the loss for `end`: the clock's TimeUp when the countdown ran out, else the LoseSting.
  static Managers::SoundType SoundFor(const LeadEnd& end);

  // Starts play again and requests a restart of the level.
  void OnRestartButtonClick();

 private:
  void OnLoseAction();
  void OnLevelLoaded();
  void OnLead(const engine::Ref<BasePlayer>& lead);
  void OnPlayerDead(BasePlayer* player, BaseTrap* trap);
  void OnTrapStruck(BaseTrap* trap);
  std::int64_t Frame() const;
  // Shows the beat's banner with `title`, or takes it away (an empty title).
  void ShowBanner(std::string_view title);

  engine::Ref<engine::Button> _restartButton;
  engine::Ref<engine::Label> _title;  // set to the cause when the screen shows; optional
  engine::Ref<engine::Label> _bannerTitle;  // the beat's banner, on an object of its own beside the screen; optional
  float _delayToShow = 3.f;  // seconds between the loss and the screen
  bool _isShowing = false;   // a loss is being shown for the current level
  // What has come of the current lead of this level.
  engine::Ref<BasePlayer> lead;
  bool leadDied = false;
  bool leadCaught = false;
  engine::Ref<BaseTrap> deathTrap;
  std::int64_t deathFrame = -1;
  engine::Tween bannerPop;
};

}  // namespace Client::Scripts::UI
