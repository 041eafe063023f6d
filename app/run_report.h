#pragma once
// What a run of the game did, for the end of a headless run: the customers served in each area, the
// places bought and the tutorial's step, beside the balance that the summary prints.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

class CleanLineController;

namespace salon_app {

class RunReport {
 public:
  // Call after every frame: counts each animal that leaves a clean desk's pile with its customer.
  void Frame(engine::World& world);
  [[nodiscard]] std::string Text(engine::World& world) const;

 private:
  struct Area {
    engine::Handle<CleanLineController> desk;
    bool car = false;
    size_t waiting = 0;
  };
  void Bind(engine::World& world);

  int scene_ = -1;
  std::vector<Area> areas_;
  int walkInServed_ = 0;
  int carServed_ = 0;
};

}  // namespace salon_app
