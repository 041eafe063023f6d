#pragma once
// A cashier's money area: the piles customers pay lie here, nine to a layer; their number is saved
// and laid again at the next start, with a start gift of 10 until the player first collects. Walking
// onto the area credits every pile at once and sends them flying into the character.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"
#include "engine/ui/text_label.h"
#include "game_assets/void_event.h"
#include "salon/stack/stack_so.h"

class MoneyManager : public engine::Component {
 public:
  static constexpr const char* kSavedCountKey = "savedMoneyCount";
  static constexpr const char* kFirstCollectionKey = "firstMoneyCreate";
  static constexpr float kStartUpSeconds = 1.f;
  static constexpr int kStartGift = 10;
  static constexpr float kPileSeconds = 0.05f;
  static constexpr float kGrowSeconds = 0.1f;
  static constexpr int kVibrationMilliseconds = 10;
  static constexpr int kLabelMilliseconds = 2000;
  // What the label counts for one pile.
  static constexpr int kLabelPerPile = 10;
  // Lines per column and columns per layer.
  static constexpr int kGridSide = 3;

  // The drop cell: piles appear at its world position; its local position steps from cell to cell.
  engine::Handle<engine::Transform> spawnPosition;
  engine::Template moneyPrefab;
  // Lying on the area, oldest first.
  std::vector<engine::Handle<engine::SceneObject>> moneyList;
  const StackSO* stackData = nullptr;
  engine::Vector3 origPoisitonOfSpawnPoint{0.f};
  engine::Handle<engine::TextLabel> moneyEarnedTxt;
  EventScripts::GameAssets::GameEvents::VoidEvent* moneyTakenVE = nullptr;
  int _savedMoneyCount = 0;
  int line = 0;
  int column = 0;

 protected:
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;

 public:
  // Lays `moneyCount` piles, 0.05 s apart; returns at once.
  void MoneyCreaterRacing(int moneyCount);
  engine::Routine MoneyEarned(engine::Handle<engine::Transform> spawnPoint, int moneyAmount);
  // Moves the drop cell on to the next cell of the 3 by 3 layers.
  void DropPointHandle();
  void ShowText(int moneyEarned);
  [[nodiscard]] std::string SavedCountKey() const;

 private:
  engine::Routine StartUp();
  engine::Routine MoneyCollecting(engine::Handle<engine::SceneObject> player);
  static engine::Task Label(engine::Handle<engine::TextLabel> label, int moneyEarned);
  void SaveCount();

  // The piles counted in the saved count that still lie here: a run counts its piles when it ends,
  // and only those not collected meanwhile, so the saved count always matches what lies uncollected.
  std::vector<engine::Handle<engine::SceneObject>> savedPiles_;
};
