#pragma once
// Scenes are builder functions addressed by build index; templates are builder functions that make
// one hierarchy and return its root.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

struct SceneEntry {
  std::string name;
  std::function<void(World&)> build;
};
using SceneList = std::vector<SceneEntry>;

// Builds a hierarchy for a copy; the world places it and runs creation afterwards.
using Template = std::function<SceneObject&(World&)>;

// Reports the progress of a scene loading in the background.
struct SceneLoading {
  int sceneIndex = -1;
  bool done = false;
  [[nodiscard]] float Progress() const { return done ? 1.f : 0.f; }
};

}  // namespace engine
