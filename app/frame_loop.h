#pragma once
// One frame of the windowed game: the window's pending events to the input, the input to the
// joystick, a step of the world, and the world drawn and shown.
#include <iosfwd>
#include <string>

#include "app/game_window.h"
#include "app/player_input.h"
#include "engine/core/world.h"
#include "engine/gl/frame_stats.h"
#include "engine/gl/world_drawer.h"

namespace salon_app {

class Gamepad;

class FrameLoop {
 public:
  // The controller may be null; scene changes are reported to `out`.
  FrameLoop(GameWindow& window, engine::World& world, engine::WorldDrawer& drawer, Gamepad* gamepad,
            std::ostream& out);

  // False once the window has been asked to close (the frame is not run then).
  bool RunFrame(float step);

  [[nodiscard]] const engine::FrameStats& LastStats() const { return stats_; }
  [[nodiscard]] const PlayerInput& Input() const { return input_; }

 private:
  GameWindow& window_;
  engine::World& world_;
  engine::WorldDrawer& drawer_;
  Gamepad* gamepad_;
  std::ostream& out_;
  PlayerInput input_;
  engine::FrameStats stats_;
  std::string lastScene_;
};

}  // namespace salon_app
