/*
 * Runs one windowed frame in a fixed order: pending events, the joystick, the world's step, the
 * scene report, then drawing, so a press is matched against the layout from before this frame's
 * draw.
 */
#include "app/frame_loop.h"

#include "app/game_program.h"
#include "app/gamepad.h"

namespace salon_app {

FrameLoop::FrameLoop(GameWindow& window, engine::World& world, engine::WorldDrawer& drawer, Gamepad* gamepad,
                     std::ostream& out)
    : window_(window), world_(world), drawer_(drawer), gamepad_(gamepad), out_(out), input_(gamepad) {}

bool FrameLoop::RunFrame(float step) {
  const engine::Vector2 size = window_.FramebufferSize();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The window's close button, or the Escape key.
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) return false;
    if (gamepad_) gamepad_->HandleEvent(event);
    input_.HandleEvent(event, world_, drawer_.Layout(), size, window_.PixelsPerPoint());
  }
  input_.SteerJoystick(world_);
  world_.StepFrame(step);
  ReportSceneChange(world_, lastScene_, out_);
  // The world has already stepped, so the game goes on while minimized; only drawing is skipped,
  // and stats_ keeps the last drawn frame's figures.
  if ((SDL_GetWindowFlags(window_.Handle()) & SDL_WINDOW_MINIMIZED) || size.x <= 0.f || size.y <= 0.f) {
    // Nothing to show: do not spin.
    SDL_Delay(15);
    return true;
  }
  stats_ = drawer_.Draw(world_, size, step);
  window_.Present();
  return true;
}

}  // namespace salon_app
