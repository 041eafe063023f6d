#include "app/run_report.h"

#include <sstream>

#include "salon/customers/clean_line_controller.h"
#include "salon/economy/buy_place.h"

namespace salon_app {

namespace {

// The tutorial's keys in the save.
constexpr const char* kTutorialStepKey = "TutorialStep";
constexpr const char* kTutorialDoneKey = "TutorialIsCompleted";

}  // namespace

void RunReport::Bind(engine::World& world) {
  scene_ = world.ActiveSceneIndex();
  areas_.clear();
  // With the areas not bought yet: the car area's desk is hidden until its pad is paid.
  for (CleanLineController* desk : world.FindEvery<CleanLineController>(true)) {
    areas_.push_back({engine::HandleTo(desk), desk->isCar, desk->cleanAnimals.size()});
  }
}

void RunReport::Frame(engine::World& world) {
  if (world.ActiveSceneIndex() != scene_) Bind(world);
  for (Area& area : areas_) {
    if (!area.desk) continue;
    const size_t now = area.desk->cleanAnimals.size();
    // Only the cashier takes animals off the clean desk's pile, one for each customer it serves.
    if (now < area.waiting) (area.car ? carServed_ : walkInServed_) += static_cast<int>(area.waiting - now);
    area.waiting = now;
  }
}

std::string RunReport::Text(engine::World& world) const {
  std::ostringstream out;
  out << "customers served: " << walkInServed_ << " on foot, " << carServed_ << " by car\n"
      << "sales: " << walkInServed_ + carServed_ << "\n";
  engine::Preferences& prefs = world.GetPreferences();
  std::vector<BuyPlace*> pads = world.FindEvery<BuyPlace>(true);
  std::string bought;
  int count = 0;
  for (BuyPlace* pad : pads) {
    if (!prefs.Has(pad->SaveName())) continue;
    ++count;
    bought += (bought.empty() ? " (" : ", ") + pad->SaveName();
  }
  if (!bought.empty()) bought += ")";
  out << "places bought: " << count << " of " << pads.size() << bought << "\n";
  if (prefs.Has(kTutorialDoneKey)) {
    out << "tutorial: finished\n";
  } else {
    out << "tutorial step: " << prefs.ReadInt(kTutorialStepKey) << "\n";
  }
  return out.str();
}

}  // namespace salon_app
