#pragma once
// Where the level objects meet the classes of later folders, which they may not include (src/README.md): the
// finish scene (ui/). The channel stays a member of its class, and this is the same channel.
#include "src/core/UniEvent.h"

namespace Client::Scripts::Crossing {

// FinishScene::OnWin (ui/FinishScene.h).
extern EventSystem::UniEvent<int>& OnWin;

}  // namespace Client::Scripts::Crossing
