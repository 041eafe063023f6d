#pragma once
// Draws a world into the current OpenGL framebuffer: what its main camera sees (meshes with light and
// shadows, floor marks, effects, world labels), then the screen's widgets. Made and used with the
// program's OpenGL 3.3 context current. The window's size is handed in every frame; the main
// camera's aspect follows it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/gl/draw_settings.h"
#include "engine/gl/frame_scene.h"
#include "engine/gl/frame_stats.h"
#include "engine/gl/mesh_pass.h"
#include "engine/gl/multisample_target.h"
#include "engine/gl/overlay_pass.h"
#include "engine/gl/screen_layout.h"
#include "engine/gl/screen_pass.h"
#include "engine/gl/sprite_atlas.h"
#include "engine/gl/textured_mesh_pass.h"

namespace engine {

class World;

class WorldDrawer {
 public:
  // Throws std::runtime_error when the context cannot run the drawing (a shader that fails).
  explicit WorldDrawer(const DrawSettings& settings = {},
                       const std::vector<std::string>& fontFiles = SpriteAtlas::DefaultFontFiles());
  WorldDrawer(const WorldDrawer&) = delete;
  WorldDrawer& operator=(const WorldDrawer&) = delete;
  ~WorldDrawer();

  // Draws one frame over the whole framebuffer of the given size in pixels.
  FrameStats Draw(World& world, Vector2 framebufferSize, float deltaTime);

  // The screen's widgets as the last frame laid them out.
  [[nodiscard]] const ScreenLayout& Layout() const { return layout_; }
  [[nodiscard]] const SpriteAtlas& Atlas() const { return atlas_; }

 private:
  DrawSettings settings_;
  SpriteAtlas atlas_;
  // The screen pass builds the atlas, which everything else draws from: it comes first.
  std::unique_ptr<ScreenPass> screen_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<TexturedMeshPass> textured_;
  std::unique_ptr<OverlayPass> overlay_;
  std::unique_ptr<MultisampleTarget> target_;
  FrameScene scene_{atlas_};
  ScreenLayout layout_;
};

}  // namespace engine
