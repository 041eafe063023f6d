#include "app/game_window.h"

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace salon_app {

namespace {

// The OpenGL driver's own allocations outlive the context, and the driver is unloaded when the video
// subsystem quits: a leak report at exit could then name no library, and no suppression would match
// it. Keeping the driver's libraries loaded until the program ends lets the report name them.
void KeepGraphicsDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (!name || !*name) return 0;
        for (const char* part : {"dri", "gallium", "EGL", "GLX", "glapi", "LLVM"}) {
          if (std::strstr(name, part)) {
            // Takes one more reference that is never given back.
            dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        }
        return 0;
      },
      nullptr);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
  // An explicit SDL_VIDEODRIVER wins: a screenshot can be taken in a real window too.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, settings.offscreen ? "offscreen" : nullptr);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GameWindow> window(new GameWindow());
  // With no display SDL falls back on a driver that shows nothing; a window nobody can see is no
  // window, unless SDL_VIDEODRIVER asked for exactly that.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!settings.offscreen && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display was found (DISPLAY and WAYLAND_DISPLAY name none that answers)";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!settings.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
  if (!window->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  KeepGraphicsDriverLoaded();
  // Without vsync where it was asked for, frames still come; they only come faster.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  window->renderer_ = renderer ? renderer : "unknown";
  return window;
}

GameWindow::~GameWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Vector2 GameWindow::FramebufferSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

float GameWindow::PixelsPerPoint() const {
  int points = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &points, &height);
  return points > 0 ? FramebufferSize().x / static_cast<float>(points) : 1.f;
}

void GameWindow::Present() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace salon_app
