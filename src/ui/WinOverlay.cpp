/*
 * Stops play and shows the screen at an OnWin, then ignores further ones until a level load clears
 * _isShowing.
 */
#include "src/ui/WinOverlay.h"

#include "engine/content/Registry.h"
#include "src/core/InvokeHandler.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(WinOverlay);

void WinOverlay::OnCreated() {
  OnWin.Sub(this, &WinOverlay::OnWinAction);
  Managers::LevelManager::OnLevelLoaded.Sub(this, &WinOverlay::OnLevelLoaded);
}

void WinOverlay::SwitchToNextLevel() {
  Hide(-1.f);
  // Takes back the stop made in OnWinAction before the request goes out, so whoever answers it
  // finds play started.
  Managers::GameManager::IsGameStarted.Value(true);
  Managers::LevelManager::NextLevelRequest.Pub();
}

void WinOverlay::OnWinAction() {
  if (_isShowing) return;
  _isShowing = true;
  Managers::GameManager::IsGameStarted.Value(false);
  Show(-1.f);
}

void WinOverlay::OnLevelLoaded() {
  InvokeHandler::CancelInvokes(&Owner());
  _isShowing = false;
}

}  // namespace Client::Scripts::UI
