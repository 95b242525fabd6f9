/*
 * Carries a win from the moment it is announced to the request for the next level, as a chain of
 * delayed calls, tween endings and one routine. ScheduleWin banks the result and sets _isWon,
 * which turns further wins away; OnWinAction fades out, ShowStagedScene swaps the level for the
 * podium under the opaque image, and CountFreePlayers runs the numbers and enables the button.
 * LeaveForNextLevel stops what still runs, restores the start-up state and clears _isWon last.
 * Figures needed after the level has closed are kept in members by BankWin.
 */
#include "src/ui/FinishScene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/camera/Cameras.h"
#include "engine/camera/MainCamera.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/characters/LeadLooks.h"
#include "src/core/InvokeHandler.h"
#include "src/game/DataManager.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerData.h"
#include "src/game/ProgressData.h"
#include "src/objects/Crossing.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(FinishScene);

using Managers::GameManager;
using Managers::LevelManager;

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kGrowSeconds = 0.3f;
// Equal to kGrowSeconds, and both start in ShowStagedScene, so counting begins as the lead's model
// reaches full size.
constexpr double kCountDelay = 0.3;
constexpr float kCountSeconds = 0.75f;  // the prisoners' count, whatever their number
constexpr float kMoneyGrowSeconds = 0.25f;
constexpr int kRewardPerPrisoner = 100;
constexpr float kPop = 1.2f;
constexpr float kLastPop = 1.5f;
constexpr float kAllEscapedGrowSeconds = 0.35f;
constexpr float kStarSeconds = 0.3f;  // between two stars filling
constexpr float kStarPop = 1.35f;

std::string CounterText(int n) { return fmt::format("X {}", n); }
// The banner's words for `escaped` of the level's `prisoners`.
std::string TitleText(int escaped, int prisoners) {
  // With 5 prisoners, 5 escaped gives "ALL ESCAPED" and 3 give "3 OF 5 ESCAPED".
  return escaped >= prisoners ? std::string("ALL ESCAPED") : fmt::format("{} OF {} ESCAPED", escaped, prisoners);
}
std::string MoneyText(int money) { return fmt::format("{}$", money); }

}  // namespace

void FinishScene::Fields(engine::FieldVisitor& v) {
  // The required references are used below without a check; the optional ones are tested before
  // use, so a screen may lack them.
  v("_scene", _scene, {.required = true});
  v("_player", _player, {.required = true});
  v("_nextButton", _nextButton, {.required = true});
  v("_fadeImg", _fadeImg, {.required = true});
  v("_freePlayersCounterText", _freePlayersCounterText, {.required = true});
  v("_moneyText", _moneyText, {.required = true});
  v("_delayBeforeShow", _delayBeforeShow, {0, 60});
  v("_levelManager", _levelManager);
  v("_allEscaped", _allEscaped);
  v("_allEscapedSeconds", _allEscapedSeconds, {0, 60});
  v("_wallet", _wallet);
  v("_stars", _stars);
  v("_starColor", _starColor, {0, 1});
  v("_title", _title);
  v("_panel", _panel);
  v("_follower", _follower);
  v("_groupSpots", _groupSpots, {-10, 10});
  v("_leadFigure", _leadFigure);
}

void FinishScene::OnCreated() {
  _player->GetTransform().SetLocalScale(engine::Vec3(0.f));
  _moneyText->GetTransform().SetLocalScale(engine::Vec3(0.f));
  OnWin.Sub(this, &FinishScene::ScheduleWin);
  // Usable only at the end of a count: not before the first win, nor twice for one.
  _nextButton->SetInteractable(false);
  _nextButton->Connect([this] { OnNextClick(); });
  // An empty slot gets an entry too, which keeps the indices of both lists equal for the reset in
  // LeaveForNextLevel.
  for (auto& star : _stars) _starEmptyColor.push_back(star ? star->Color() : engine::Vec4(1.f));
  if (_panel) _panel->SetAlpha(0.f);
}

void FinishScene::ScheduleWin(int freeAmount) {
  if (_isWon) return;
  _isWon = true;
  BankWin(freeAmount);
  InvokeHandler::Invoke([this, freeAmount] { OnWinAction(freeAmount); }, _delayBeforeShow, &Owner(), false);
}

// The level is still loaded here: it gives the stars, and the reward is stored before anything can
// interrupt the screen.
void FinishScene::BankWin(int freeAmount) {
  const int level = PlayerData::Level();
  // Read before the reward is added, since the wallet later counts up from it: with 250 held and 3
  // freed, 550 is stored now and the wallet runs from 250 to 550.
  _moneyBefore = PlayerData::Money();
  PlayerData::Money(_moneyBefore + kRewardPerPrisoner * freeAmount);
  // Kept for the banner, which is written only after the level has been asked to close.
  _prisoners = static_cast<int>(Level::Players.size());
  _starsWon = ProgressData::StarsFor(freeAmount, Level::EscapesForAllStars());
  ProgressData::Earn(level, _starsWon);
  // The last level has no successor to unlock, and without a level manager nothing is unlocked.
  if (_levelManager && level < _levelManager->LevelCount()) ProgressData::Unlock(level + 1);
  Managers::DataManager::SaveRequest.Pub();
}

void FinishScene::OnWinAction(int freeAmount) {
  _nextButton->SetInteractable(false);
  GameManager::IsGameStarted.Value(false);
  if (engine::MainCamera* camera = GetWorld().Get<engine::Cameras>().Main()) {
    // The zero position and identity rotation are relative to the new parent, so the screen sits
    // exactly at the camera and follows it.
    Owner().SetParent(&camera->Owner(), false);
    GetTransform().SetLocalPosition(engine::Vec3(0.f));
    GetTransform().SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
  }
  GetWorld()
      .Get<engine::Tweens>()
      .Alpha(*_fadeImg, 1.f, kFadeSeconds)
      .TiedTo(Owner())
      .WhenDone([this, freeAmount] { ShowStagedScene(freeAmount); });
}

void FinishScene::ShowStagedScene(int freeAmount) {
  // Runs only once the fade image is opaque, so neither the closing level nor the appearing podium
  // is seen to change.
  LevelManager::CloseLevelRequest.Pub();
  _scene->SetActive(true);
  auto& tweens = GetWorld().Get<engine::Tweens>();
  tweens.Alpha(*_fadeImg, 0.f, kFadeSeconds).TiedTo(Owner());
  // The panel comes in with the scene behind it, never ahead of it.
  if (_panel) tweens.Alpha(*_panel, 1.f, kFadeSeconds).TiedTo(Owner());
  if (_title) _title->SetText(TitleText(freeAmount, _prisoners));
  StageGroup(freeAmount);
  if (_leadFigure && LeadLooks::Instance) LeadLooks::Instance->Dress(*_leadFigure, LeadLooks::Instance->Worn());
  tweens.Scale(_player->GetTransform(), 1.f, kGrowSeconds).Eased(engine::Ease::InExpo);
  if (_wallet) _wallet->Show(_moneyBefore);
  InvokeHandler::Invoke([this, freeAmount] { AnimFreePlayersCount(freeAmount); }, kCountDelay, &Owner(), false);
}

void FinishScene::StageGroup(int freeAmount) {
  if (!_follower) return;
  // One less than the freed, because _player stands for the lead, and no more than there are
  // spots: 6 freed with 4 spots give 4 figures. With nobody freed this is -1 and the loop does not
  // run.
  const int followers = std::min(freeAmount - 1, static_cast<int>(_groupSpots.size()));
  for (int i = 0; i < followers; ++i) {
    // As children of the lead's model, which is still at scale 0, the figures grow into view
    // together with it.
    engine::SceneObject& figure = engine::Instantiate(GetWorld(), *_follower.Get(), _player.Get());
    figure.GetTransform().SetLocalPosition(_groupSpots[i]);
    _group.emplace_back(&figure);
  }
}

void FinishScene::AnimFreePlayersCount(int freeAmount) {
  // The id is kept so that LeaveForNextLevel can stop the routine.
  _animCoroutine = StartRoutine(CountFreePlayers(freeAmount));
}

engine::Routine FinishScene::CountFreePlayers(int freeAmount) {
  // Nobody freed counts as one would, showing "X 0" at its last pop.
  const float d = kCountSeconds / static_cast<float>(std::max(freeAmount, 1));
  // Zero is a step of its own: with 3 freed, d is 0.25 s and the four steps from "X 0" to "X 3"
  // take 1 s. Each pop lasts half a step and so ends before the next begins.
  for (int i = 0; i <= freeAmount; ++i) {
    Pop(*_freePlayersCounterText, i == freeAmount ? kLastPop : kPop, d / 2.f);
    _freePlayersCounterText->SetText(CounterText(i));
    if (i > 0) Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::CountTick);
    co_await engine::WaitSeconds{d};
  }
  auto& tweens = GetWorld().Get<engine::Tweens>();
  _scaleCoroutine = tweens.Scale(_moneyText->GetTransform(), 1.f, kMoneyGrowSeconds);
  // The amount starts running only when its label has grown to full size.
  co_await engine::WaitSeconds{kMoneyGrowSeconds};
  engine::Label* money = _moneyText.Get();
  const int reward = kRewardPerPrisoner * freeAmount;
  if (_wallet) _wallet->CountTo(_moneyBefore + reward, 2.f * d);
  // The label and the wallet run for the same time, 0.5 s with 3 freed, and so finish together.
  tweens.Int(0, reward, 2.f * d, [money](int v) { money->SetText(MoneyText(v)); })
      .TiedTo(*money)
      .WhenDone([this, d] {
        _textShakeTween = GetWorld().Get<engine::Tweens>().Scale(_moneyText->GetTransform(), kLastPop, d / 2.f);
        // The button comes on before the stars fill, so the player may leave while this routine is
        // still running.
        _nextButton->SetInteractable(true);
        Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::RewardChime);
      });
  co_await engine::WaitSeconds{2.f * d};
  // Capped by the stars the screen has, so a shorter list is never overrun.
  const int stars = std::min(_starsWon, static_cast<int>(_stars.size()));
  for (int i = 0; i < stars; ++i) {
    co_await engine::WaitSeconds{kStarSeconds};
    if (_stars[i]) FillStar(*_stars[i]);
  }
}

void FinishScene::FillStar(engine::Image& star) {
  star.SetColor(engine::Vec4(_starColor, 1.f));
  // Starts enlarged and settles back to 1 in kStarSeconds, the same time that passes before the
  // next star.
  star.GetTransform().SetLocalScale(engine::Vec3(kStarPop));
  GetWorld().Get<engine::Tweens>().Scale(star.GetTransform(), 1.f, kStarSeconds).Eased(engine::Ease::OutBack);
  Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::StarFill);
}

void FinishScene::Pop(engine::Label& label, float scale, float seconds) {
  // The counter and the money label share this one tween, so whichever pop is running stops here.
  _textShakeTween.Kill();
  // A pop ends enlarged; without this reset the next one would have little or nothing left to
  // grow.
  label.GetTransform().SetLocalScale(engine::Vec3(1.f));
  _textShakeTween = GetWorld().Get<engine::Tweens>().Scale(label.GetTransform(), scale, seconds);
}

void FinishScene::OnNextClick() {
  // Switched off first, so a second press cannot leave twice while the card is showing.
  _nextButton->SetInteractable(false);
  if (WasLastLevel() && _allEscaped) {
    ShowAllEscaped();
    return;
  }
  LeaveForNextLevel();
}

bool FinishScene::WasLastLevel() const {
  return _levelManager && PlayerData::Level() >= _levelManager->LevelCount();
}

void FinishScene::ShowAllEscaped() {
  _allEscaped->SetActive(true);
  engine::Transform& card = _allEscaped->GetTransform();
  // The card has to start from nothing at each showing, as the tween leaves it at full size.
  card.SetLocalScale(engine::Vec3(0.f));
  GetWorld().Get<engine::Tweens>().Scale(card, 1.f, kAllEscapedGrowSeconds).Eased(engine::Ease::OutBack);
  InvokeHandler::Invoke(
      [this] {
        _allEscaped->SetActive(false);
        LeaveForNextLevel();
      },
      _allEscapedSeconds, &Owner(), false);
}

void FinishScene::LeaveForNextLevel() {
  // The routine goes first: left running, it could fill another star after the stars have been
  // reset below.
  if (_animCoroutine) StopRoutine(_animCoroutine);
  _scaleCoroutine.Kill();
  _textShakeTween.Kill();
  GameManager::IsGameStarted.Value(true);
  LevelManager::NextLevelRequest.Pub();
  // Back to the scale set in OnCreated, from which the next win's tweens grow both again.
  _player->GetTransform().SetLocalScale(engine::Vec3(0.f));
  _moneyText->GetTransform().SetLocalScale(engine::Vec3(0.f));
  _scene->SetActive(false);
  _freePlayersCounterText->SetText(CounterText(0));
  _moneyText->SetText(MoneyText(0));
  for (std::size_t i = 0; i < _stars.size(); ++i) {
    if (!_stars[i]) continue;
    _stars[i]->SetColor(_starEmptyColor[i]);
    _stars[i]->GetTransform().SetLocalScale(engine::Vec3(1.f));
  }
  // The figures belong to this win alone; StageGroup makes new ones for the next, so keeping them
  // would crowd the podium.
  for (auto& figure : _group)
    if (figure) GetWorld().Destroy(*figure);
  _group.clear();
  if (_panel) _panel->SetAlpha(0.f);
  // From here on ScheduleWin accepts a win again; until then it drops any that arrives.
  _isWon = false;
}

}  // namespace Client::Scripts::UI

namespace Client::Scripts {

// Binds Crossing's reference to the same channel, so a win published through either name reaches
// ScheduleWin.
EventSystem::UniEvent<int>& Crossing::OnWin = UI::FinishScene::OnWin;

}  // namespace Client::Scripts
