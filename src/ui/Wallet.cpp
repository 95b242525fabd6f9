/*
 * Keeps a label's number in step with an amount, either at once or by a tween through the whole
 * numbers between. `_amount` takes the target at once while `_shown` follows the tween, so a count
 * begun during another goes on from the number on screen. Both ways in kill the running count
 * first, or two tweens would write the label in turn.
 */
#include "src/ui/Wallet.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/game/DataManager.h"
#include "src/game/PlayerData.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(Wallet);

namespace {
constexpr float kPop = 1.25f;
constexpr float kPopSeconds = 0.12f;
}  // namespace

void Wallet::OnCreated() {
  if (!_followsData) return;
  Managers::DataManager::OnDataChanged.Sub(this, [this] {
    // Compared with the target, not the number on screen, so a data change that leaves the money
    // alone does not restart a count under way.
    if (PlayerData::Money() != _amount) CountTo(PlayerData::Money(), _countSeconds);
  });
}

void Wallet::OnFirstFrame() {
  if (_followsData) Show(PlayerData::Money());
}

void Wallet::Show(int amount) {
  _count.Kill();
  _amount = _shown = amount;
  _text->SetText(std::to_string(amount));
}

void Wallet::CountTo(int amount, float seconds) {
  _count.Kill();
  _amount = amount;
  engine::Label* text = _text.Get();
  auto& tweens = GetWorld().Get<engine::Tweens>();
  _count = tweens
               .Int(_shown, amount, seconds,
                    [this, text](int v) {
                      _shown = v;
                      text->SetText(std::to_string(v));
                    })
               .TiedTo(*text)
               .WhenDone([this, text] {
                 // The pop: the label jumps to 1.25 times its size and shrinks back to 1 in 0.12
                 // s.
                 text->GetTransform().SetLocalScale(engine::Vec3(kPop));
                 GetWorld().Get<engine::Tweens>().Scale(text->GetTransform(), 1.f, kPopSeconds).TiedTo(*text);
               });
}

}  // namespace Client::Scripts::UI
