#pragma once
// The program's window opened offscreen for a test that draws, at a fixed size and without waiting
// for the screen's refresh.
#include <memory>
#include <string>

#include "app/game_window.h"

namespace salon_test {

inline std::unique_ptr<salon_app::GameWindow> OpenOffscreenWindow(int width, int height, std::string& error) {
  salon_app::WindowSettings settings;
  settings.width = width;
  settings.height = height;
  settings.offscreen = true;
  settings.vsync = false;
  return salon_app::GameWindow::Open(settings, error);
}

}  // namespace salon_test
