#pragma once
// Watches a whole game of the salon as it is played, the way a tester would keep an eye on it, and
// writes down every fault it sees:
// - no animal in two places, and none lost: every animal is on a customer, a floor or desk pile, the
//   player's back, a desk's table, or destroyed with its customer after being handed back;
// - the balance equals the money collected minus the prices paid;
// - once quiet, the saved pile counts equal the piles lying there;
// - the unobserved-error report stays empty.
// The money collected and the prices of the pads are seen in the scene; the prices of upgrades are
// told by whoever clicked them.
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "tests/support/test_world.h"

class BuyPlace;
class MoneyManager;

namespace salon_test {

class SalonWatch {
 public:
  // What one money pile adds to the balance.
  explicit SalonWatch(int pileValue) : pileValue_(pileValue) {}

  // Starts watching a (new) game in `world`; the totals so far carry over, since the balance does.
  void Watch(TestWorld& world);
  // Call after every frame: follows the money and the pads, and checks the rules each game second.
  void Frame();
  // A purchase that is not a pad (an upgrade), at its shown price.
  void Paid(int price) { paid_ += price; }
  // The saved counts of every desk's piles and money area against what lies there; call when the
  // player has stood still a while with the desks and outputs emptied.
  void CheckSavedPiles();

  [[nodiscard]] const std::vector<std::string>& Faults() const { return faults_; }
  [[nodiscard]] long long Collected() const { return collected_; }
  [[nodiscard]] long long PaidTotal() const { return paid_; }

 private:
  struct Sighting {
    engine::Handle<engine::SceneObject> animal;
    bool handedBack = false;
    // Seconds in a row it was in no place at all; one is a jump between two places.
    int secondsNowhere = 0;
  };

  void CheckEverySecond();
  void CheckAnimals();
  void Fault(std::string what);

  int pileValue_;
  TestWorld* world_ = nullptr;
  long long collected_ = 0;
  long long paid_ = 0;
  double nextCheck_ = 0.0;
  std::vector<MoneyManager*> moneyAreas_;
  std::vector<size_t> piles_;
  std::vector<BuyPlace*> pads_;
  std::vector<int> prices_;
  // No pad is paid within its first second: the hold alone takes that long.
  static constexpr double kPadsSettle = 0.2;
  double padsFrom_ = 0.0;
  std::vector<Sighting> animals_;
  std::vector<std::string> faults_;
};

}  // namespace salon_test
