#pragma once
// The program's window and its OpenGL 3.3 core context. Offscreen, it asks SDL for its offscreen
// video driver (unless SDL_VIDEODRIVER names another), which renders through EGL with no display.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/vector.h"

namespace salon_app {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool offscreen = false;
  // Waits for the display's refresh at each frame; the benchmark and screenshots do not.
  bool vsync = true;
  std::string title = "Pet Salon";
};

class GameWindow {
 public:
  // Null, with the reason in `error`, when no window or context can be had.
  static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // The framebuffer's size in pixels.
  [[nodiscard]] engine::Vector2 FramebufferSize() const;
  // Framebuffer pixels per window coordinate, as mouse positions come in window coordinates.
  [[nodiscard]] float PixelsPerPoint() const;
  void Present();
  [[nodiscard]] SDL_Window* Handle() const { return window_; }
  [[nodiscard]] const std::string& Renderer() const { return renderer_; }

 private:
  GameWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string renderer_;
};

}  // namespace salon_app
