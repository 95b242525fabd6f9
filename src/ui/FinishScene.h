#pragma once
// The end screen of a won level. On FinishScene::OnWin it waits _delayBeforeShow, fades the screen to the fade
// image's colour, closes the level behind the fade and fades back in on a small staged scene in front of the main
// camera, its panel fading in with it: the lead's model grows into view on the podium with a figure for every other
// prisoner who escaped, and the banner says whether all of the level's prisoners got out; then it counts the
// freed prisoners ("X {0}") and the reward ("{0}$", 100 each) up.
// Only then does its next button react: it requests the next level and clears the screen. After the last level
// the button first shows, for _allEscapedSeconds, that every level is done; the next level is then level 1 again.
// The reward is banked at the win, once: added to PlayerData's money and saved at once, with the level's stars
// (from the share of the escapes that earn it three) and the next level unlocked; the wallet counts the reward in as
// it lands, and the stars then fill one by one. With nobody freed it counts as for one, to "X 0" and "0$", and the
// button still comes on.
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIGroup.h"
#include "src/core/UniEvent.h"
#include "src/game/LevelManager.h"
#include "src/ui/Wallet.h"

namespace Client::Scripts::UI {

class FinishScene : public engine::Component {
  ENGINE_COMPONENT(FinishScene)

 public:
  // The vehicle has left with this many freed prisoners.
  static inline EventSystem::UniEvent<int> OnWin{"FinishScene.OnWin"};

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Closes the level behind a fade and shows the staged scene, then starts the count.
  void OnWinAction(int freeAmount);
  void AnimFreePlayersCount(int freeAmount);
  // Requests the next level and puts the screen back as it was at start-up; after the last level, once the word
  // that all levels are done has shown.
  void OnNextClick();

 private:
  // The level just played is the last of the sequence.
  bool WasLastLevel() const;
  // Pops the all-levels-done card in and leaves for the next level when its time is up.
  void ShowAllEscaped();
  void LeaveForNextLevel();
  // Takes a win once until the next button: banks it and schedules the screen.
  void ScheduleWin(int freeAmount);
  // Adds the reward to the money, keeps the stars and the unlocked level, and saves.
  void BankWin(int freeAmount);
  // Puts a figure for each escaped prisoner but the lead on the podium, behind him.
  void StageGroup(int freeAmount);
  // Colours a star as won, with a pop and a sound.
  void FillStar(engine::Image& star);
  void ShowStagedScene(int freeAmount);
  engine::Routine CountFreePlayers(int freeAmount);
  // Restarts the label's pop from scale 1 towards `scale`.
  void Pop(engine::Label& label, float scale, float seconds);

  engine::Ref<engine::SceneObject> _scene;
  engine::Ref<engine::SceneObject> _player;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Image> _fadeImg;
  engine::Ref<engine::Label> _freePlayersCounterText;
  engine::Ref<engine::Label> _moneyText;
  float _delayBeforeShow = 1.f;
  engine::Ref<Managers::LevelManager> _levelManager;  // knows the last level; without it no level is the last
  engine::Ref<engine::SceneObject> _allEscaped;      // the card saying every level is done, inactive until then
  float _allEscapedSeconds = 2.5f;
  engine::Ref<Wallet> _wallet;                   // counts the reward in; none for a screen without one
  std::vector<engine::Ref<engine::Image>> _stars;  // filled in order, as many as were won
  engine::Vec3 _starColor{1.f, 0.78f, 0.18f};     // a won star's colour
  std::vector<engine::Vec4> _starEmptyColor;      // each star's own colour, from the scene
  engine::Ref<engine::Label> _title;              // the banner: all escaped, or how many of how many
  engine::Ref<engine::UIGroup> _panel;            // the screen's interface, faded in with the scene
  engine::Asset<engine::Template> _follower;      // the figure of an escaped prisoner beside the lead
  std::vector<engine::Vec3> _groupSpots;          // where they stand, in the lead model's space; the first first
  std::vector<engine::Ref<engine::SceneObject>> _group;
  engine::Ref<engine::SceneObject> _leadFigure;  // the lead's model, dressed in the look worn
  int _prisoners = 0;                             // of the level won
  bool _isWon = false;                            // a win is being shown
  int _moneyBefore = 0;
  int _starsWon = 0;
  engine::Tween _textShakeTween;
  engine::Tween _scaleCoroutine;
  engine::RoutineId _animCoroutine;
};

}  // namespace Client::Scripts::UI
