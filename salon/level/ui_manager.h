#pragma once
// The salon's hub for the money balance and the look-and-feel every gameplay component shares: the
// balance label, the full-stack badge, the need-to-wash banner, effect and animal templates, and the
// highlight colours of the floor zones.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/render/color.h"
#include "engine/schedule/task.h"
#include "engine/ui/text_label.h"

class UIManager : public engine::Component {
 public:
  static inline engine::Handle<UIManager> instance;
  int _score = 0;
  engine::Handle<engine::TextLabel> scoreTxt;
  // Applied to every positive amount added.
  int scoreMultiplier = 1;
  // Full-stack badge.
  engine::Handle<engine::SceneObject> maxUI;
  engine::Handle<engine::SceneObject> needToWashUI;
  engine::Template SmokeExplosion;
  engine::Template aiUpgradeVfx;
  // Six templates each: animals of customers on foot, and of car customers.
  std::vector<engine::Template> dirtyAnimalList;
  std::vector<engine::Template> cleanAnimalList;
  // Zone highlights: full while the player stands in the zone, half while outside.
  engine::Color redFull;
  engine::Color redHalf;
  engine::Color blueFull;
  engine::Color blueHalf;

 protected:
  void AtCreation() override;

 public:
  [[nodiscard]] int Score() const { return _score; }
  // Positive amounts are multiplied by scoreMultiplier; the balance never drops below 0.
  void ScoreAdd(int a);
  // Shows the need-to-wash banner for 2000 ms.
  void ShowNeedToWash();

 private:
  static engine::Task NeedToWashBanner(engine::Handle<engine::SceneObject> banner);
  void ShowScore();
};
