/*
 * Lays money piles on a three by three grid and turns them into score when the player walks in.
 * Every source of piles goes through MoneyCreaterRacing, whose routine creates a pile, then moves
 * the shared drop cell on. Collecting empties moneyList, returns the cell to its first place and
 * credits the score before the first flight starts. savedPiles_ follows behind moneyList and feeds
 * the saved count, so the two lists must be changed together.
 */
#include "salon/economy/money_manager.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/economy/money_movement.h"
#include "salon/level/ui_manager.h"
#include "salon/tag_manager.h"

namespace {
const engine::Vector3 kPileRotation{0.f, 90.f, 0.f};

bool Holds(const std::vector<engine::Handle<engine::SceneObject>>& piles, const engine::Handle<engine::SceneObject>& pile) {
  return std::find(piles.begin(), piles.end(), pile) != piles.end();
}
}  // namespace

void MoneyManager::AtStart() {
  // Also now, not only after the start-up's wait: a sale within that second must not send the drop
  // cell to the world's origin when its piles are collected.
  origPoisitonOfSpawnPoint = spawnPosition->Position();
  StartRoutine(StartUp());
}

engine::Routine MoneyManager::StartUp() {
  co_await engine::WaitSeconds{kStartUpSeconds};
  origPoisitonOfSpawnPoint = spawnPosition->Position();
  engine::Preferences& prefs = GetWorld().GetPreferences();
  // Only the key's presence is tested, here and for the count; the value stored under
  // kFirstCollectionKey carries no meaning.
  if (!prefs.Has(kFirstCollectionKey)) MoneyCreaterRacing(kStartGift);
  if (prefs.Has(SavedCountKey())) MoneyCreaterRacing(prefs.ReadInt(SavedCountKey()));
}

std::string MoneyManager::SavedCountKey() const {
  const engine::SceneObject* parent = Object().Parent();
  return std::string(kSavedCountKey) + (parent ? parent->Name() : std::string());
}

void MoneyManager::MoneyCreaterRacing(int moneyCount) { StartRoutine(MoneyEarned(spawnPosition, moneyCount)); }

// Several runs may be under way at once, sharing the drop cell and moneyList. Each creates its
// pile and advances the cell without waiting in between, so two runs do not use the same cell.
// Eight piles take 8 * 0.05 = 0.4 s.
engine::Routine MoneyManager::MoneyEarned(engine::Handle<engine::Transform> spawnPoint, int moneyAmount) {
  engine::World& world = GetWorld();
  std::vector<engine::Handle<engine::SceneObject>> laid;
  for (int i = 0; i < moneyAmount; ++i) {
    engine::SceneObject& pile =
        world.CreateCopy(moneyPrefab, spawnPoint->Position(), engine::RotationFromEuler(kPileRotation));
    pile.GetTransform().SetLocalScale(engine::Vector3(0.f));
    engine::TweenScale(pile.GetTransform(), 1.f, kGrowSeconds);
    moneyList.push_back(pile.GetHandle());
    laid.push_back(pile.GetHandle());
    DropPointHandle();
    pile.SetParent(&Object(), true);
    co_await engine::WaitSeconds{kPileSeconds};
  }
  // Of 8 piles laid, if the player collected the first 3 during the run, only the other 5 are
  // added to the count.
  for (const engine::Handle<engine::SceneObject>& pile : laid) {
    if (Holds(moneyList, pile)) savedPiles_.push_back(pile);
  }
  SaveCount();
}

// Steps along z first, then x, then up: the cells run (line, column) 0,0, 1,0, 2,0, 0,1 and so on
// to 2,2. The ninth step goes back to the first cell, one layer higher.
void MoneyManager::DropPointHandle() {
  engine::Transform& cell = *spawnPosition;
  engine::Vector3 p = cell.LocalPosition();
  const float fx = static_cast<float>(column);
  const float fz = static_cast<float>(line);
  if (line < kGridSide - 1) {
    line += 1;
    p.z += stackData->z;
  } else if (column < kGridSide - 1) {
    column += 1;
    p.x += stackData->x;
    p.z -= stackData->z * fz;
    line = 0;
  } else {
    p.x -= stackData->x * fx;
    p.y += stackData->y;
    p.z -= stackData->z * fz;
    line = 0;
    column = 0;
  }
  cell.SetLocalPosition(p);
}

void MoneyManager::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (!entering.HasTag(TagManager::PLAYER_TAG) || moneyList.empty()) return;
  StartRoutine(MoneyCollecting(entering.GetHandle()));
  if (moneyTakenVE) moneyTakenVE->Raise();
}

engine::Routine MoneyManager::MoneyCollecting(engine::Handle<engine::SceneObject> player) {
  // Taken off the area at once, so an entry during the flights below finds only piles laid since,
  // and no pile is credited or flown twice.
  std::vector<engine::Handle<engine::SceneObject>> copy;
  copy.swap(moneyList);
  // Must come before SaveCount, or collected piles would be laid again at the next start.
  for (const engine::Handle<engine::SceneObject>& pile : copy) std::erase(savedPiles_, pile);
  const int n = static_cast<int>(copy.size());
  // The counters and the cell's position describe the same place and have to be reset together,
  // otherwise the next steps back would undo moves that were not made.
  line = 0;
  column = 0;
  spawnPosition->SetPosition(origPoisitonOfSpawnPoint);
  ShowText(n);
  // One point per pile, given in full before the flights, so the loop below is only for show and
  // may stop early without changing the balance.
  if (UIManager::instance) UIManager::instance->ScoreAdd(n);
  engine::World& world = GetWorld();
  // Newest first, so the stack comes down from the top, one pile per frame.
  for (auto pile = copy.rbegin(); pile != copy.rend(); ++pile) {
    if (!player) break;
    if (MoneyMovement* flight = pile->Raw() ? (*pile)->Find<MoneyMovement>() : nullptr) {
      flight->MoneyCollectedMovement(*player);
    }
    world.GetVibration().Vibrate(kVibrationMilliseconds);
    co_await engine::WaitFrame{};
  }
  world.GetPreferences().WriteInt(kFirstCollectionKey, 0);
  SaveCount();
}

void MoneyManager::SaveCount() {
  _savedMoneyCount = static_cast<int>(savedPiles_.size());
  GetWorld().GetPreferences().WriteInt(SavedCountKey(), _savedMoneyCount);
}

void MoneyManager::ShowText(int moneyEarned) {
  if (moneyEarnedTxt) RunTask(Label(moneyEarnedTxt, moneyEarned));
}

// Static, holding a handle: a task belongs to no object and may outlive the area.
engine::Task MoneyManager::Label(engine::Handle<engine::TextLabel> label, int moneyEarned) {
  // Six piles show "+60$", while the score above rises by 6.
  label->SetText("+" + std::to_string(moneyEarned * kLabelPerPile) + "$");
  label->Object().SetActiveSelf(true);
  co_await engine::WaitMilliseconds{kLabelMilliseconds};
  // The label may have been destroyed during the wait, hence the second test.
  if (label) label->Object().SetActiveSelf(false);
}
