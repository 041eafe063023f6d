/*
 * Draws a frame in a fixed order: shadows, the world through its main camera, then the screen's
 * widgets on top. Draw gathers the world into scene_ once, and the mesh, textured and overlay
 * passes all work from it, so the gathering has to precede them. The passes are built once with
 * the drawer, and each draw call they report is added to the frame's statistics.
 */
#include "engine/gl/world_drawer.h"

#include "engine/render/camera.h"

namespace engine {

WorldDrawer::WorldDrawer(const DrawSettings& settings, const std::vector<std::string>& fontFiles)
    : settings_(settings) {
  screen_ = std::make_unique<ScreenPass>(atlas_, fontFiles);
  meshes_ = std::make_unique<MeshPass>(settings_);
  textured_ = std::make_unique<TexturedMeshPass>(settings_);
  overlay_ = std::make_unique<OverlayPass>();
  target_ = std::make_unique<MultisampleTarget>(settings_.multisamples);
}

WorldDrawer::~WorldDrawer() = default;

FrameStats WorldDrawer::Draw(World& world, Vector2 framebufferSize, float deltaTime) {
  FrameStats stats;
  const GLsizei width = static_cast<GLsizei>(framebufferSize.x);
  const GLsizei height = static_cast<GLsizei>(framebufferSize.y);
  // An empty framebuffer gives zeroed work: no pass runs, and the aspect below is not divided by a
  // zero height.
  if (width <= 0 || height <= 0) return stats;
  const bool smoothed = target_->Begin(width, height);
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask and the scissor box, so state left by an earlier draw could keep
  // old depth or clear only a part.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);

  Camera* camera = Camera::Main(world);
  const Color background = camera ? camera->backgroundColor : settings_.emptyBackground;
  glClearColor(background.r, background.g, background.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (camera) {
    stats.hadCamera = true;
    const float aspect = framebufferSize.x / framebufferSize.y;
    camera->aspect = aspect;
    scene_.Gather(world, *camera, framebufferSize);
    meshes_->Prepare(scene_, *camera, aspect);
    overlay_->Prepare(scene_, camera->ProjectionMatrix(aspect) * camera->ViewMatrix(),
                      screen_->AtlasTexture());
    stats.shadowDrawCalls = meshes_->DrawShadows();
    stats.drawCalls += stats.shadowDrawCalls;
    // Opaque meshes fill the depth buffer first; the see-through ones come after the floor marks,
    // to blend over what already stands behind them.
    stats.drawCalls += meshes_->DrawOpaque();
    stats.drawCalls += textured_->Draw(scene_, camera->ProjectionMatrix(aspect) * camera->ViewMatrix());
    stats.drawCalls += overlay_->DrawFloorMarks();
    stats.drawCalls += meshes_->DrawSeeThrough();
    stats.drawCalls += overlay_->DrawEffectsAndLabels();
    stats.meshInstances = scene_.MeshInstanceCount();
    stats.overlayTriangles =
        (scene_.FloorMarks().size() + scene_.Effects().size() + scene_.Labels().size()) / 3;
  }

  // Outside the camera branch, so a world without a main camera still shows its widgets, over
  // emptyBackground.
  layout_.Lay(world, framebufferSize);
  stats.screenWidgets = layout_.Widgets().size();
  stats.screenDrawCalls = screen_->Draw(layout_, framebufferSize, deltaTime);
  stats.drawCalls += stats.screenDrawCalls;
  if (smoothed) target_->Resolve();
  return stats;
}

}  // namespace engine
