/*
 * Follows a running salon and records faults: money that does not add up, and animals that are
 * lost or held twice. Watch takes a world's starting readings and has to come first. Frame then
 * tracks money piles and pad prices, and about once a second compares the balance with the two
 * sums and looks for each animal in the lists that may hold it. CheckSavedPiles is a separate pass
 * that compares stored counts with the piles themselves. Sums and faults carry over when Watch is
 * given another world, so one watch can span restarts.
 */
#include "tests/support/salon_watch.h"

#include <cmath>
#include <sstream>
#include <unordered_map>

#include "salon/animal_controller.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/money_manager.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "salon/stations/table_machine.h"
#include "salon/stations/washing_machine.h"

namespace salon_test {

namespace {

using engine::Handle;
using engine::SceneObject;
using Pile = std::vector<Handle<SceneObject>>;

// Where an animal is, by the lists that hold it.
class Places {
 public:
  void Add(const Pile& pile, const char* where) {
    for (const auto& animal : pile) Add(animal.Raw(), where);
  }
  void Add(const SceneObject* animal, const char* where) {
    if (animal) holders_[animal].push_back(where);
  }
  // Null means that no list holds the animal; a list that is returned is never empty.
  [[nodiscard]] const std::vector<const char*>* Of(const SceneObject& animal) const {
    auto found = holders_.find(&animal);
    return found == holders_.end() ? nullptr : &found->second;
  }

 private:
  // A list of places, since a second entry is the very thing CheckAnimals looks for. An animal
  // entered twice in one pile counts too, and reads as "the floor and the floor".
  std::unordered_map<const SceneObject*, std::vector<const char*>> holders_;
};

// Null unless the machine is of this type and working. Places::Add ignores null, so CheckAnimals
// can try both types on every machine without asking which it is.
template <class Machine>
const SceneObject* OnTable(const MachineController& machine) {
  const auto* table = dynamic_cast<const Machine*>(&machine);
  return table && machine.isMachineWorking ? table->_convertingItem.Raw() : nullptr;
}

std::string Joined(const std::vector<const char*>& places) {
  std::string out;
  for (const char* place : places) out += std::string(out.empty() ? "" : " and ") + place;
  return out;
}

}  // namespace

// Areas and pads are looked up once and kept as pointers, so a new world needs a new call before
// the next Frame. Piles already lying there become the baseline and count as collected only when
// they vanish.
void SalonWatch::Watch(TestWorld& world) {
  world_ = &world;
  moneyAreas_ = world->FindEvery<MoneyManager>(true);
  piles_.assign(moneyAreas_.size(), 0);
  for (size_t i = 0; i < moneyAreas_.size(); ++i) piles_[i] = moneyAreas_[i]->moneyList.size();
  pads_ = world->FindEvery<BuyPlace>(true);
  // Taken once the pads have started: a bought pad starts at its price left, not its full price.
  prices_.clear();
  padsFrom_ = world.Time() + kPadsSettle;
  animals_.clear();
  // Checks fall on whole seconds: a world at 12.4 s is first checked at 13.
  nextCheck_ = std::floor(world.Time()) + 1.0;
}

void SalonWatch::Frame() {
  // A collection takes every pile off the area at once and credits them together.
  for (size_t i = 0; i < moneyAreas_.size(); ++i) {
    const size_t now = moneyAreas_[i]->moneyList.size();
    // Seven piles dropping to none add 7 * pileValue_; a growing count only moves the baseline.
    // The sizes are unsigned, and the test keeps the subtraction from wrapping.
    if (now < piles_[i]) collected_ += static_cast<long long>(piles_[i] - now) * pileValue_;
    piles_[i] = now;
  }
  // A pad's price only falls as it is paid; after a restart it may stand higher again, by the step
  // that was paid but not yet written down.
  if (prices_.empty() && world_->Time() >= padsFrom_) {
    for (BuyPlace* pad : pads_) prices_.push_back(pad->_MoneyForBuy());
  }
  for (size_t i = 0; i < prices_.size(); ++i) {
    const int now = pads_[i]->_MoneyForBuy();
    // A pad going from 500 to 480 adds 20. A rise adds nothing and becomes the new baseline.
    if (now < prices_[i]) paid_ += prices_[i] - now;
    prices_[i] = now;
  }
  // The slack lets a clock summed from frame steps, standing at 12.9999999999, count as 13.
  if (world_->Time() + 1e-9 >= nextCheck_) {
    nextCheck_ += 1.0;
    CheckEverySecond();
  }
}

void SalonWatch::CheckEverySecond() {
  if (world_->Errors().Count() > 0) Fault("the unobserved-error report is not empty");
  if (UIManager* ui = UIManager::instance.Raw()) {
    // With 120 collected and 50 paid the score must be exactly 70. Neither sum is ever read from
    // the balance here, so money from any other source shows up as a mismatch.
    if (ui->Score() != collected_ - paid_) {
      std::ostringstream what;
      what << "the balance is " << ui->Score() << ", collected " << collected_ << " less paid " << paid_ << " is "
           << collected_ - paid_;
      Fault(what.str());
    }
  }
  CheckAnimals();
}

void SalonWatch::CheckAnimals() {
  engine::World& world = world_->World();
  Places places;
  for (auto* floor : world.FindEvery<DirtyLineController>(true)) places.Add(floor->droppedPets, "the floor");
  for (auto* floor : world.FindEvery<CarDirtyLineController>(true)) places.Add(floor->droppedPets, "the car floor");
  for (auto* stack : world.FindEvery<PlayerStackController>(true)) places.Add(stack->StackedMaterialList(), "the back");
  for (auto* machine : world.FindEvery<MachineController>(true)) {
    places.Add(machine->convertedMaterials, "an input pile");
    if (machine->_getMaterialFromMachine) places.Add(machine->_getMaterialFromMachine->singleMaterial, "an output pile");
    places.Add(OnTable<TableMachine>(*machine), "a table");
    places.Add(OnTable<WashingMachine>(*machine), "the tub");
  }
  for (auto* desk : world.FindEvery<CleanLineController>(true)) places.Add(desk->cleanAnimals, "a clean pile");

  // Those gone since the last look went with their customers, or were lost.
  std::unordered_map<const SceneObject*, size_t> known;
  std::vector<Sighting> still;
  // Only living animals enter the map, so a new animal at a dead one's address starts with a fresh
  // sighting. Indices are stored because animals_ grows in the loop below and may move its
  // elements.
  for (Sighting& seen : animals_) {
    if (seen.animal) {
      still.push_back(seen);
      known[seen.animal.Raw()] = still.size() - 1;
    } else if (!seen.handedBack) {
      Fault("an animal was destroyed before it was handed back");
    }
  }
  animals_.swap(still);

  for (AnimalController* controller : world.FindEvery<AnimalController>(true)) {
    SceneObject& animal = controller->Object();
    auto found = known.find(&animal);
    if (found == known.end()) {
      animals_.push_back({animal.GetHandle()});
      found = known.emplace(&animal, animals_.size() - 1).first;
    }
    // Taken after the push_back above, which could have left an earlier reference dangling.
    Sighting& seen = animals_[found->second];
    const std::vector<const char*>* held = places.Of(animal);
    if (held && held->size() > 1) Fault("an animal is in two places: " + Joined(*held));
    const CustomerController* customer = animal.FindInAncestors<CustomerController>();
    const bool onCustomer = customer != nullptr;
    // A customer is retagged clean as it leaves its animal at the dirty desk: one that holds an
    // animal again has been handed it back at the cashier.
    if (customer && customer->Object().Tag() == TagManager::CUSTOMER_CLEAN_TAG) seen.handedBack = true;
    // One check without a place is let through; the second in a row is a fault. Nowhere at 10 s
    // but on a pile at 11 s resets the count. Testing for exactly 2 reports each absence once.
    if (held || onCustomer) {
      seen.secondsNowhere = 0;
    } else if (++seen.secondsNowhere == 2) {
      Fault("an animal is in no place: not on a customer, a pile, the back or a table");
    }
  }
}

// Compares counts, not which animals lie there. The keys are built from object names, so two
// machines of the same name would share one saved count.
void SalonWatch::CheckSavedPiles() {
  engine::Preferences& prefs = world_->Prefs();
  for (auto* machine : world_->World().FindEvery<MachineController>()) {
    const std::string& name = machine->Object().Name();
    const auto input = static_cast<int>(machine->convertedMaterials.size());
    if (prefs.ReadInt("addMachineSave" + name) != input) {
      Fault(name + " saved " + std::to_string(prefs.ReadInt("addMachineSave" + name)) + " on its input pile, holds " +
            std::to_string(input));
    }
    if (!machine->_getMaterialFromMachine) continue;
    const auto output = static_cast<int>(machine->_getMaterialFromMachine->singleMaterial.size());
    if (prefs.ReadInt("getMachineSave" + name) != output) {
      Fault(name + " saved " + std::to_string(prefs.ReadInt("getMachineSave" + name)) + " on its output pile, holds " +
            std::to_string(output));
    }
  }
  for (auto* money : world_->World().FindEvery<MoneyManager>()) {
    const SceneObject* parent = money->Object().Parent();
    // An area under "Desk" reads savedMoneyCountDesk; one without a parent reads plain
    // savedMoneyCount.
    const std::string key = "savedMoneyCount" + (parent ? parent->Name() : std::string());
    const auto lying = static_cast<int>(money->moneyList.size());
    if (prefs.ReadInt(key) != lying) {
      Fault(key + " is " + std::to_string(prefs.ReadInt(key)) + ", " + std::to_string(lying) + " piles lie there");
    }
  }
}

void SalonWatch::Fault(std::string what) {
  // One of a kind is enough to go on: the same fault every second would bury the others.
  for (const std::string& seen : faults_) {
    // Stored texts begin with their time, so only the ending is compared. Balance faults carry
    // their figures, so a changed figure is recorded as a new fault.
    if (seen.ends_with(what)) return;
  }
  std::ostringstream at;
  at << "at " << world_->Time() << " s: " << what;
  faults_.push_back(at.str());
}

}  // namespace salon_test
