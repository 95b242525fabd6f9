#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/camera/Cameras.h"
#include "engine/camera/MainCamera.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleMarker.h"
#include "engine/particles/Particles.h"
#include "engine/render/Display.h"
#include "engine/render/FigurePose.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/UIPass.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
const Material kDefaultMaterial{};
constexpr float kShadowRadius = 0.6f;  // metres, for a figure of unit scale: wider than its shoulders
constexpr float kBodyShadowRadius = 1.6f;  // for a figure rigged as a body, which stands on a wider base
constexpr float kShadowAlpha = 0.45f;
constexpr float kDecalLift = 0.02f;     // metres above the figure's feet
constexpr float kGroundLevel = -0.1f;   // the underside of the maps' floor slabs, whose tops lie at 0
constexpr float kSmallestHole = 1.f;    // metres: a ground ring with a smaller hole is drawn whole

// The main camera's view, shaken when the cameras say so; false when the world has none.
bool FindView(World& world, View& view) {
  const Cameras& cameras = world.Get<Cameras>();
  const MainCamera* camera = cameras.Main();
  if (!camera) return false;
  view.view = glm::translate(camera->ViewMatrix(), -cameras.ShakeOffset());
  view.projection = camera->ProjectionMatrix();
  view.eye = Vec3(glm::inverse(view.view)[3]);
  view.time = static_cast<float>(world.GetTime().time);
  return true;
}

// The six planes that bound what `viewProjection` shows, each facing inwards with a unit normal.
std::array<Vec4, 6> FrustumPlanes(const Mat4& viewProjection) {
  const Mat4 rows = glm::transpose(viewProjection);
  std::array<Vec4, 6> planes;
  for (int axis = 0; axis < 3; ++axis) {
    planes[2 * axis] = rows[3] + rows[axis];
    planes[2 * axis + 1] = rows[3] - rows[axis];
  }
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
  return planes;
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(World& w) : world(w) {}

  struct Built {
    GpuMesh mesh;
    std::uint64_t version = 0;
    bool used = false;
  };

  void Visit(Component& c);
  void AddRenderer(MeshRenderer& r);
  void AddShadow(const Animator& figure);
  void AddMarker(ParticleMarker& m);
  DrawItem Ground();
  GpuMesh* MeshOf(MeshRenderer& r);
  void Push(DrawItem item, bool blended);

  World& world;
  Display* display = nullptr;
  RendererSettings settings;
  MeshPass meshes;
  ParticlePass particles;
  UIPass ui;
  View view;
  std::array<Vec4, 6> frustum{};  // the view's, this frame
  std::unordered_map<ObjectId, Built> built;  // by MeshFilter
  std::vector<DrawItem> opaque, shadows, blended;
  std::function<void(Component&)> visit = [this](Component& c) { Visit(c); };
  RenderStats stats;
};

Renderer::Renderer(World& world) : impl_(std::make_unique<Impl>(world)) {}
Renderer::~Renderer() = default;

Status Renderer::Attach(Display& display, const RendererSettings& settings) {
  if (Status meshes = impl_->meshes.Init(); !meshes) return meshes;
  if (Status particles = impl_->particles.Init(); !particles) return particles;
  if (Status ui = impl_->ui.Init(settings.font); !ui) return ui;
  impl_->display = &display;
  impl_->settings = settings;
  return {};
}

const RenderStats& Renderer::LastStats() const { return impl_->stats; }

void Renderer::RunStage(Stage stage) {
  if (stage == Stage::Render) Draw();
}

void Renderer::Impl::Push(DrawItem item, bool isBlended) {
  // A mesh wholly outside the view is left out: a software renderer would still shade its vertices and clip them.
  if (item.kind == DrawItem::Kind::Mesh) {
    const Vec3 centre(item.model[3]);
    for (const Vec4& plane : frustum) {
      if (glm::dot(Vec3(plane), centre) + plane.w < -item.reach) return;
    }
  }
  item.depth = (view.view * item.model[3]).z;
  (isBlended ? blended : opaque).push_back(item);
}

GpuMesh* Renderer::Impl::MeshOf(MeshRenderer& r) {
  if (r.Shape() != MeshShape::None) return &meshes.Primitive(r.Shape());
  auto* filter = r.Owner().GetComponent<MeshFilter>();
  if (!filter) return nullptr;
  auto [it, fresh] = built.try_emplace(filter->Id());
  Built& b = it->second;
  b.used = true;
  if (fresh || b.version != filter->Version()) {
    b.mesh.Upload(filter->GetMesh());
    b.version = filter->Version();
    ++stats.uploads;
  }
  return &b.mesh;
}

void Renderer::Impl::AddRenderer(MeshRenderer& r) {
  GpuMesh* mesh = MeshOf(r);
  if (!mesh || mesh->Empty()) return;
  const SceneObject& owner = r.Owner();
  Mat4 model = owner.GetTransform().LocalToWorld();
  ApplyFigurePose(owner, model);
  const auto& slots = r.Materials();
  const std::size_t count = slots.empty() ? 1 : slots.size();
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  for (std::size_t i = 0; i < count; ++i) {
    const Material* m = i < slots.size() && slots[i] ? slots[i].Get() : &kDefaultMaterial;
    DrawItem item{DrawItem::Kind::Mesh, mesh, model, m->color, m->emission, m->pattern};
    item.reach = mesh->Reach() * scale;
    Push(item, m->transparent);
  }
}

void Renderer::Impl::AddShadow(const Animator& figure) {
  const Transform& t = figure.GetTransform();
  const Vec3 scale = t.LossyScale();
  const Figure* shape = figure.GetFigure();
  const float size = shape && shape->Rigging() == Rig::Body ? kBodyShadowRadius : kShadowRadius;
  const float radius = size * std::max(std::abs(scale.x), std::abs(scale.z));
  // Under the hips, which leave the feet behind when the body falls limp.
  const SceneObject* pelvis = figure.Owner().FindChild("Pelvis");
  const Vec3 over = pelvis ? pelvis->GetTransform().Position() : t.Position();
  const Vec3 at(over.x, t.Position().y + kDecalLift, over.z);
  DrawItem item{DrawItem::Kind::Shadow};
  item.model = glm::scale(glm::translate(Mat4(1.f), at), Vec3(radius, 1.f, radius));
  item.color = Vec4(0.f, 0.f, 0.f, kShadowAlpha);
  shadows.push_back(item);
}

void Renderer::Impl::AddMarker(ParticleMarker& m) {
  if (m.period <= 0.f || m.radius <= 0.f) return;
  // Each pulse grows from a third of the radius to all of it while it fades out.
  const double phase = std::fmod(world.GetTime().time, static_cast<double>(m.period)) / m.period;
  const float t = static_cast<float>(phase);
  const float radius = m.radius * (0.35f + 0.65f * t);
  const Vec3 at = m.GetTransform().Position() + Vec3(0.f, kDecalLift, 0.f);
  DrawItem item{DrawItem::Kind::Ring};
  item.model = glm::scale(glm::translate(Mat4(1.f), at), Vec3(radius, 1.f, radius));
  item.color = Vec4(m.color, 0.9f * (1.f - t * t));
  item.inner = 0.75f;
  Push(item, true);
}

DrawItem Renderer::Impl::Ground() {
  // Within the haze's start the ground is all one colour, the clear colour: only the hazy ring beyond it is drawn,
  // which spares a software renderer a layer over the whole frame. From high above, haze reaches the ground
  // everywhere and all of it is drawn.
  const float height = view.eye.y - kGroundLevel;
  const float clear = std::sqrt(std::max(settings.hazeStart * settings.hazeStart - height * height, 0.f));
  const Vec3 under(view.eye.x, kGroundLevel, view.eye.z);
  DrawItem item{DrawItem::Kind::Mesh};
  if (clear > kSmallestHole) {
    // The ring's inner edge is a polygon inside the circle of radius `clear`: no haze reaches that far in.
    item.mesh = &meshes.Ring();
    item.model = glm::scale(glm::translate(Mat4(1.f), under), Vec3(clear, 1.f, clear));
  } else {
    item.mesh = &meshes.Primitive(MeshShape::Plane);
    const float size = 2.f * settings.hazeEnd;
    item.model = glm::scale(glm::translate(Mat4(1.f), under), Vec3(size, 1.f, size));
  }
  item.color = Vec4(settings.groundColor, 1.f);
  item.hazy = true;
  return item;
}

void Renderer::Impl::Visit(Component& c) {
  // A figure keeps its shadow while its animator is off (a body lying still), but not once it is being destroyed.
  if (auto* a = dynamic_cast<Animator*>(&c)) {
    if (!a->IsDestroyRequested() && a->Owner().IsActiveInHierarchy()) AddShadow(*a);
    return;
  }
  if (!c.IsActiveAndEnabled()) return;
  if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
    AddRenderer(*r);
  } else if (auto* m = dynamic_cast<ParticleMarker*>(&c)) {
    AddMarker(*m);
  }
}

void Renderer::Draw() {
  Impl& d = *impl_;
  if (!d.display) return;
  d.stats = {};
  const ScreenRect area = d.display->PlayArea();
  const Vec2 pixels = area.size;
  // The whole window in the ground's colour, then the bars around the play area, if any, in theirs: a software
  // renderer clears a whole buffer cheaply but paints a scissored clear like any quad.
  const Vec3 ground = MeshPass::LitFacingUp(d.settings.groundColor);
  glDepthMask(GL_TRUE);
  glClearColor(ground.r, ground.g, ground.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Vec2 window = d.display->PixelSize();
  const Vec2 low = area.origin, high = area.origin + area.size;
  // Left and right at full height, then below and above the area between them.
  const ScreenRect bars[] = {{{0.f, 0.f}, {low.x, window.y}},
                             {{high.x, 0.f}, {window.x - high.x, window.y}},
                             {{low.x, 0.f}, {area.size.x, low.y}},
                             {{low.x, high.y}, {area.size.x, window.y - high.y}}};
  glEnable(GL_SCISSOR_TEST);
  glClearColor(d.settings.sideColor.r, d.settings.sideColor.g, d.settings.sideColor.b, 1.f);
  for (const ScreenRect& bar : bars) {
    if (bar.size.x <= 0.f || bar.size.y <= 0.f) continue;
    glScissor(static_cast<GLint>(bar.origin.x), static_cast<GLint>(bar.origin.y), static_cast<GLsizei>(bar.size.x),
              static_cast<GLsizei>(bar.size.y));
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(static_cast<GLint>(area.origin.x), static_cast<GLint>(area.origin.y), static_cast<GLsizei>(pixels.x),
             static_cast<GLsizei>(pixels.y));

  if (pixels.x > 0.f && pixels.y > 0.f && FindView(d.world, d.view)) {
    d.frustum = FrustumPlanes(d.view.projection * d.view.view);
    d.opaque.clear();
    d.shadows.clear();
    d.blended.clear();
    for (auto& [id, b] : d.built) b.used = false;
    d.world.ForEachComponent(d.visit);
    std::erase_if(d.built, [](const auto& entry) { return !entry.second.used; });
    d.meshes.Draw(d.view, {d.settings.horizonColor, d.settings.hazeStart, d.settings.hazeEnd}, d.Ground(), d.opaque,
                  d.shadows, d.blended);
    d.stats.particles = d.particles.Draw(d.view, d.world.Get<Particles>().Alive());
    d.stats.opaque = static_cast<int>(d.opaque.size());
    d.stats.transparent = static_cast<int>(d.blended.size());
    d.stats.shadows = static_cast<int>(d.shadows.size());
  }

  UI& ui = d.world.Get<UI>();
  ui.Refresh();
  d.stats.labelsSet = d.ui.Draw(ui.DrawList(), pixels, d.world.Get<Content>().Root());
  d.stats.uiItems = static_cast<int>(ui.DrawList().size());
}

}  // namespace engine
