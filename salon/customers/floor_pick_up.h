#pragma once
// The steps both floor pick-up zones share: moving the newest animal of a dirty desk's floor pile
// onto the player's back, and knowing whether a zone's pick-up loop is still running.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "salon/stack/i_item_list.h"
#include "salon/stack/stack_system.h"

namespace floor_pick_up {

inline constexpr int kTakeMilliseconds = 100;
inline constexpr int kEmptyPollMilliseconds = 250;

// Full, or without a back slot for one more animal (the capacity should never exceed the slots).
[[nodiscard]] bool NoRoom(IItemList& stack);

// Takes the newest animal off the pile (stepping the drop cell back onto its cell) and sends it
// jumping onto the first free back slot, where it joins the carried list.
void TakeNewestAnimal(std::vector<engine::Handle<engine::SceneObject>>& droppedPets, StackSystem& grid,
                      IItemList& stack);

// Marks a zone's loop as running for as long as the loop's frame lives, however it ends.
class RunningMark {
 public:
  explicit RunningMark(std::shared_ptr<bool> running) : running_(std::move(running)) { *running_ = true; }
  ~RunningMark() { *running_ = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  std::shared_ptr<bool> running_;
};

}  // namespace floor_pick_up
