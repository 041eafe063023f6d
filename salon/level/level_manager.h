#pragma once
// The boot scene's level loader: reads the saved level, loads its salon scene behind a timed loading
// bar, and stays over the salon (with its loading screen) until the bar is done.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

class LevelManager : public engine::Component {
 public:
  int currentLevel = 0;
  // First scene index used once the scene list has been run through.
  int loopStartIndex = 0;
  // Seconds over which the loading bar fills.
  float waitBeforeLoading = 2.f;
  engine::Handle<engine::SceneObject> loadingScreen;
  engine::Handle<engine::TextLabel> levelText;
  // After the first loop, pick the next scene at random.
  bool isRandom = false;
  engine::Handle<engine::Slider> loadingBar;
  int loopCount = 0;
  static inline engine::Handle<LevelManager> instance;

 protected:
  void AtCreation() override;
  void AtStart() override;

 public:
  // Loads the next scene of the build at once, wrapping to loopStartIndex after the last.
  void NextLevel();
  // Counts the level as done; loads nothing and leaves the label as it is.
  void LevelCompleted();
  void RestartLevel();

 private:
  engine::Routine LoadSavedLevel();
  void ShowLevelNumber();

  int bootScene_ = -1;
};
