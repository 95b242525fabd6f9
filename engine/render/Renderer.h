#pragma once
// The renderer service: at Stage::Render it draws the frame into its display from the main camera: every mesh
// renderer that is active and enabled (each material slot in turn), a ground that reaches to the horizon under the
// map, blob shadows under animated figures, ground rings for particle markers, the live particles, then the UI
// canvas on top, all within the display's play area. The caller presents the frame afterwards.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Status.h"
#include "engine/core/World.h"

namespace engine {

class Display;

// What the last frame drew, for measurements and tests.
struct RenderStats {
  int opaque = 0;       // mesh draws, one per material slot
  int transparent = 0;  // blended mesh draws and rings
  int shadows = 0;
  int uploads = 0;      // built meshes sent to the GPU this frame
  int uiItems = 0;
  int labelsSet = 0;    // label pictures set in type and sent to the GPU this frame
  int particles = 0;    // drawn in one batch
};

struct RendererSettings {
  // The labels' font; a relative path is taken under the content folder.
  std::filesystem::path font = "fonts/LeagueSpartan-ExtraBold.otf";
  Vec3 horizonColor{0.7f, 0.76f, 0.82f};  // the haze that the far ground fades into
  Vec3 groundColor{0.42f, 0.44f, 0.36f};  // the land around the map; lit, it is also the clear colour
  float hazeStart = 32.f;                 // metres from the eye where the ground begins to fade
  float hazeEnd = 70.f;                   // and where they are all haze
  Vec3 sideColor{0.035f, 0.04f, 0.05f};   // around the play area of a window wider than it
};

class Renderer : public Service {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;

  // Draws into `display` (which must outlive the renderer's use of it); fails when the GPU resources cannot be
  // made. Until attached, the renderer draws nothing.
  Status Attach(Display& display, const RendererSettings& settings = {});
  // Draws one frame now (the frame does this at Stage::Render).
  void Draw();
  const RenderStats& LastStats() const;

  void RunStage(Stage stage) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
