/*
 * Notes what happens to the current lead as events come in and, when the loss is announced, turns
 * the notes into a title, a sound, a banner and a delayed screen. The notes start afresh with a
 * new lead or a loaded level, so an earlier lead's end does not decide the title. _isShowing lets
 * one loss through, and a level load clears it.
 */
#include "src/ui/LoseOverlay.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/guards/BaseSecurity.h"
#include "src/objects/SpikeTrap.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(LoseOverlay);

namespace {

// The banner lands big and settles.
constexpr float kBannerPopScale = 1.5f;
constexpr float kBannerPopSeconds = 0.35f;

}  // namespace

std::string_view LoseOverlay::TitleFor(const LeadEnd& end) {
  if (!end.died) return "TIME'S UP";
  // A catch outranks a trap: with both noted, the title is CAUGHT!.
  if (end.caught) return "CAUGHT!";
  if (!end.trap) return "GAME OVER";
  // Jaws hold the lead between their walls and a trap door drops him; a plain plate spikes him.
  const auto* spikes = dynamic_cast<const SpikeTrap*>(end.trap);
  // The flag is read from the base trap and counts for a trap of any type, while walls need a
  // SpikeTrap; a trap with neither gives SPIKED!.
  const bool crushes = end.trap->IsRaycastTrap || (spikes && !spikes->StickyWalls.empty());
  return crushes ? "CRUSHED!" : "SPIKED!";
}

Managers::SoundType LoseOverlay::SoundFor(const LeadEnd& end) {
  return end.died ? Managers::SoundType::LoseSting : Managers::SoundType::TimeUp;
}

void LoseOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_restartButton", _restartButton, {.required = true});
  v("_title", _title);
  v("_bannerTitle", _bannerTitle);
  v("_delayToShow", _delayToShow, {0, 60});
}

void LoseOverlay::OnCreated() {
  OnLose.Sub(this, &LoseOverlay::OnLoseAction);
  Managers::LevelManager::OnLevelLoaded.Sub(this, &LoseOverlay::OnLevelLoaded);
  BaseFollower::Lead.Sub(this, &LoseOverlay::OnLead);
  BaseSecurity::OnPlayerCatched.Sub(this, [this](BasePlayer* player) {
    // A catch alone does not change the title, as TitleFor looks at the death first.
    if (lead == player) leadCaught = true;
  });
  Managers::GameManager::OnPlayerDead.Sub(this, &LoseOverlay::OnPlayerDead);
  BaseTrap::OnTrapStruck.Sub(this, &LoseOverlay::OnTrapStruck);
  _restartButton->Connect([this] { OnRestartButtonClick(); });
}

void LoseOverlay::OnRestartButtonClick() {
  // Takes back the false set at the loss; _isShowing stays set until the level has loaded.
  Managers::GameManager::IsGameStarted.Value(true);
  Hide(-1.f);
  Managers::LevelManager::RestartLevelRequest.Pub();
}

void LoseOverlay::OnLoseAction() {
  if (_isShowing) return;
  _isShowing = true;
  const LeadEnd end{leadDied, leadCaught, deathTrap.Get()};
  if (_title) _title->SetText(std::string(TitleFor(end)));
  Managers::GameManager::IsGameStarted.Value(false);
  // Said at once, so that the wait before the screen never reads as a freeze.
  Managers::AudioManager::OnSoundRequested.Pub(SoundFor(end));
  ShowBanner(TitleFor(end));
  // The text is fixed by now, so events during the delay do not change it. The owner passed here
  // is the one OnLevelLoaded cancels by.
  InvokeHandler::Invoke(
      [this] {
        ShowBanner({});
        Show(-1.f);
      },
      _delayToShow, &Owner(), true);
}

void LoseOverlay::ShowBanner(std::string_view title) {
  if (!_bannerTitle) return;
  // Ends a pop still running, so that two tweens do not drive the same scale.
  bannerPop.Kill();
  _bannerTitle->Owner().SetActive(!title.empty());
  if (title.empty()) return;
  _bannerTitle->SetText(std::string(title));
  engine::Transform& banner = _bannerTitle->GetTransform();
  banner.SetLocalScale(engine::Vec3(kBannerPopScale));
  // On real time, like the delay it fills.
  bannerPop = GetWorld()
                  .Get<engine::Tweens>()
                  .Scale(banner, 1.f, kBannerPopSeconds)
                  .Eased(engine::Ease::OutBack)
                  .RealTime()
                  .TiedTo(*this);
}

void LoseOverlay::OnLevelLoaded() {
  // Without this, a level loaded during the delay would get the lose screen of the one before.
  InvokeHandler::CancelInvokes(&Owner());
  ShowBanner({});
  _isShowing = false;
  OnLead(nullptr);
}

void LoseOverlay::OnLead(const engine::Ref<BasePlayer>& next) {
  lead = next;
  leadDied = leadCaught = false;
  deathTrap = nullptr;
  deathFrame = -1;
}

void LoseOverlay::OnPlayerDead(BasePlayer* player, BaseTrap* trap) {
  // The first death of the lead counts, and it must be announced while he still is the lead.
  if (lead != player || leadDied) return;
  leadDied = true;
  deathTrap = trap;
  deathFrame = Frame();
}

void LoseOverlay::OnTrapStruck(BaseTrap* trap) {
  // A flinging blow kills before its trap announces the strike, in the same frame, and names no trap itself.
  if (leadDied && !leadCaught && !deathTrap && Frame() == deathFrame) deathTrap = trap;
}

std::int64_t LoseOverlay::Frame() const { return GetWorld().GetTime().frameCount; }

}  // namespace Client::Scripts::UI

namespace Client::Scripts {

// Both names refer to one event, so a loss published through Crossing reaches this overlay.
EventSystem::UniEvent<>& Crossing::OnLose = UI::LoseOverlay::OnLose;

}  // namespace Client::Scripts
