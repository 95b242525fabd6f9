/*
 * Creates the engine's services in a world by asking for them one after another with Get. The
 * order of the calls is what matters here: it settles how services that share a stage follow each
 * other, so moving a line changes what happens within a frame.
 */
#include "engine/runtime/Services.h"

#include "engine/animation/Animators.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Cameras.h"
#include "engine/content/Content.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/navigation/Navigation.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"

namespace engine {

World& CreateServices(World& world) {
  world.Get<Content>();
  world.Get<DataFolder>();
  world.Get<Analytics>();
  world.Get<Haptics>();
  world.Get<Audio>();
  world.Get<Pointer>();
  world.Get<Keyboard>();
  world.Get<UI>();
  world.Get<Physics>();
  world.Get<Tweens>();
  world.Get<Navigation>();
  world.Get<Animators>();
  world.Get<Particles>();
  world.Get<Cameras>();
  world.Get<Renderer>();
  return world;
}

}  // namespace engine
