#pragma once
// Runs every tween of a world: once per frame, in the tween phase, each active tween moves its target
// by the frame's scaled time. Tween records live in slots that are reused, so a steady stream of
// tweens allocates nothing once the slots exist; handles name a slot and its generation, so a handle
// to a finished tween never reaches the tween that took its slot.
//
// Rules every tween follows:
// - It takes its start value at its first update, in the tween phase after it was started (after its
//   delay), not when it is started. A tween started during a tween phase (from a completion) first
//   updates in the next frame's phase.
// - Tweens update in the order they were started, so a newer tween on the same value writes last.
// - Its completion runs after its last update. A tween whose target object is destroyed is killed
//   at its next update, without its completion.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/core/world_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Transform;
class World;

enum class TweenKind : uint8_t {
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  PunchScale,
  Jump,
  LocalJump,
  Value,
};

// What one tween drives and where it ends; the calls of engine/tween/tweens.h fill it in.
struct TweenRequest {
  TweenKind kind = TweenKind::Move;
  // Null for a value tween.
  Transform* transform = nullptr;
  // The life of the object the tween belongs to; when it ends, so does the tween. Empty: the tween
  // runs until it completes or is killed.
  Life life;
  // Position, scale or punch in xyz; a rotation as a quaternion's (x, y, z, w); a value in x.
  Vector4 end{0.f};
  float duration = 0.f;
  // Jump height, or the punch's elasticity in [0, 1].
  float power = 0.f;
  // Number of jumps, or the punch's vibrato.
  int count = 1;
  std::function<float()> read;
  std::function<void(float)> write;
};

class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world);

  TweenHandle Start(TweenRequest request);
  void KillTweensOf(const Transform& target);
  [[nodiscard]] size_t ActiveCount() const { return activeCount_; }

  void TweenPhase(float deltaTime) override;

 private:
  friend class TweenHandle;

  // What every update reads, kept small and apart from the callbacks so the phase streams through it.
  struct Record {
    Transform* transform = nullptr;
    const LifeToken* life = nullptr;
    Vector4 from{0.f};
    Vector4 to{0.f};
    float duration = 0.f;
    float elapsed = 0.f;
    float delay = 0.f;
    float power = 0.f;
    // A turn as its axis and half angle in radians, from the start rotation's frame; a zero angle
    // is a turn too small for the axis to be known.
    Vector3 turnAxis{0.f};
    float turnAngle = 0.f;
    int32_t loops = 1;
    int32_t loopsDone = 0;
    uint32_t generation = 0;
    int32_t count = 1;
    TweenKind kind = TweenKind::Move;
    Ease ease = kDefaultEase;
    LoopKind loopKind = LoopKind::Restart;
    bool active = false;
    bool started = false;
  };
  struct Callbacks {
    Life life;
    std::function<void()> onComplete;
    std::function<float()> read;
    std::function<void(float)> write;
  };
  // A parent at the root as its world moves last saw it: the world tweens under one parent reuse its
  // inverse placement instead of reading it again for each child.
  struct ParentFrame {
    const Transform* parent = nullptr;
    uint64_t at = 0;
    Quaternion inverse = IdentityRotation();
    Vector3 position{0.f};
    Vector3 scale{1.f};
    bool unitScale = true;
  };
  struct Entry {
    uint32_t slot;
    uint32_t generation;
  };

  Record* Find(uint32_t slot, uint32_t generation);
  const Record* Find(uint32_t slot, uint32_t generation) const;
  Callbacks& CallbacksOf(uint32_t slot) { return callbacks_[slot]; }
  void Free(uint32_t slot);
  void Advance(uint32_t slot, float deltaTime);
  // False when the tween was killed while its start value was read.
  bool TakeStartValue(uint32_t slot);
  // False when the tween was killed while its value was written.
  bool Apply(uint32_t slot, float progress);
  // The transform kinds: no callbacks run, so nothing can kill the tween or move the records.
  [[gnu::always_inline]] inline void Place(Record& r, float progress);
  // As Transform::SetPosition, with the parent's inverse kept across the tweens under it.
  [[gnu::always_inline]] inline void PlaceInWorld(Transform& t, const Vector3& world);
  // Kept apart from the transform kinds so their path carries none of the callback handling.
  [[gnu::noinline]] bool ApplyValue(uint32_t slot, float progress);
  void Complete(uint32_t slot);
  void DropDeadEntries();
  template <class F>
  bool Guarded(const char* what, F&& call);

  World& world_;
  std::vector<Record> records_;
  std::vector<Callbacks> callbacks_;
  std::vector<uint32_t> freeSlots_;
  // Running tweens in the order they were started; entries of finished tweens are dropped after
  // each phase.
  std::vector<Entry> order_;
  size_t activeCount_ = 0;
  size_t freedSinceDrop_ = 0;
  // Forgotten whenever game code runs, which may destroy the parent and reuse its memory.
  ParentFrame parentFrame_;
};

}  // namespace engine
