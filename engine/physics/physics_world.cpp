/*
 * Finds which triggers and bodies overlap at each physics step and reports the changes, and
 * answers ray picks and taps. A step repacks the reporting colliders if needed, measures them,
 * searches for pairs, sorts them, and merges them with the last step's pairs into exits, entries
 * and stays. Slots move when a collider leaves, so the order of reports rests on serials. Handlers
 * may switch colliders during a dispatch, so Forget blanks pairs in the report lists and does not
 * erase them.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/schedule/describe_error.h"

namespace engine {

namespace {
// Steps a moving trigger must stand still (a second) before the grid takes it back.
constexpr uint32_t kSettleSteps = 50;
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}

PhysicsWorld::~PhysicsWorld() {
  // A world outliving its objects should not happen, but a collider must never point at a freed system.
  for (Collider* c : colliders_) {
    c->physics_ = nullptr;
    c->slot_ = Collider::kNoSlot;
  }
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.InPhysicsWorld()) return;
  collider.slot_ = colliders_.size();
  // A collider switched off and on again gets a higher serial, so it sorts behind those that
  // stayed on.
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
  roles_.push_back(0);
  packStale_ = true;
  // Needs the slot and role entry made above: for a first body, SetBodied walks the object's
  // components, this one included, and writes its role.
  if (collider.IsBody()) AddBody(collider.Object());
  // Covers a collider joining an object whose body was registered earlier, when SetBodied passed
  // it over.
  collider.bodied_ = bodies_.contains(&collider.Object());
  RefreshRole(collider);
}

void PhysicsWorld::RefreshRole(const Collider& collider) {
  if (!collider.InPhysicsWorld() || collider.physics_ != this) return;
  const auto role = static_cast<uint8_t>((collider.ready_ ? kReady : 0) | (collider.trigger_ ? kTrigger : 0) |
                                         (collider.bodied_ ? kBodied : 0));
  if (roles_[collider.slot_] != role) packStale_ = true;
  roles_[collider.slot_] = role;
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.InPhysicsWorld()) return;
  Forget(collider);
  const size_t slot = collider.slot_;
  // The last collider fills the gap: with 4 colliders, removing slot 1 moves slot 3 there. roles_
  // has to follow the same move.
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  roles_[slot] = roles_.back();
  roles_.pop_back();
  packStale_ = true;
  // Comes after the move, which writes the slot back when the collider is itself the last one.
  collider.slot_ = Collider::kNoSlot;
  collider.bodied_ = false;
  // By now the collider has no slot, so SetBodied passes over it and updates just the object's
  // other colliders.
  if (collider.IsBody()) RemoveBody(collider.Object());
}

void PhysicsWorld::Forget(Collider& collider) {
  RefreshRole(collider);
  auto involves = [&collider](const Pair& p) { return p.trigger == &collider || p.other == &collider; };
  // With the pair gone from this set, the next step cannot report its exit; if the shapes still
  // overlap and the roles still fit, it comes back as an entry.
  std::erase_if(active_, involves);
  if (!stepping_) return;
  // The reports of this step not yet dispatched are dropped where they stand, so the dispatch loop
  // can go on through the same lists.
  for (std::vector<Pair>* list : {&exits_, &entries_, &stays_}) {
    for (Pair& p : *list) {
      if (involves(p)) p.trigger = p.other = nullptr;
    }
  }
}

void PhysicsWorld::AddBody(SceneObject& object) {
  // An object with both a controller and a kinematic body counts 2; switching one off leaves 1,
  // and its colliders stay bodied.
  if (++bodies_[&object] == 1) SetBodied(object, true);
}

void PhysicsWorld::RemoveBody(SceneObject& object) {
  auto it = bodies_.find(&object);
  if (it == bodies_.end() || --it->second > 0) return;
  bodies_.erase(it);
  SetBodied(object, false);
}

void PhysicsWorld::SetBodied(SceneObject& object, bool bodied) {
  for (const auto& component : object.Components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (!collider || !collider->InPhysicsWorld() || collider->physics_ != this) continue;
    collider->bodied_ = bodied;
    RefreshRole(*collider);
    if (!bodied) Forget(*collider);
  }
}

void PhysicsWorld::PhysicsStep(float /*fixedStep*/) {
  // A handler that runs a step by hand would reorder reports under the one being dispatched.
  if (stepping_) return;
  MeasureColliders();
  found_.clear();
  if (pairSearch_ == PairSearch::Grid) {
    FindPairsWithGrid();
  } else {
    FindPairsByBruteForce();
  }
  Sort(found_);

  exits_.clear();
  entries_.clear();
  stays_.clear();
  size_t i = 0;
  size_t j = 0;
  // Merges two lists sorted by serials. With (1,5), (1,7) active and (1,7), (2,5) found, (1,5)
  // exits, (1,7) stays and (2,5) enters.
  while (i < active_.size() || j < found_.size()) {
    if (j == found_.size() || (i < active_.size() && active_[i].Before(found_[j]))) {
      exits_.push_back(active_[i++]);
    } else if (i == active_.size() || found_[j].Before(active_[i])) {
      entries_.push_back(found_[j++]);
    } else {
      stays_.push_back(found_[j]);
      ++i;
      ++j;
    }
  }
  // Done before the dispatch, so that a handler's Forget edits the new set, which the next step
  // compares against.
  active_.swap(found_);

  stepping_ = true;
  Dispatch(Report::Exit, exits_);
  Dispatch(Report::Entry, entries_);
  Dispatch(Report::Stay, stays_);
  stepping_ = false;
}

void PhysicsWorld::Repack() {
  const size_t n = colliders_.size();
  measuredIndex_.resize(n);
  triggerShapes_.clear();
  bodyShapes_.clear();
  for (size_t slot = 0; slot < n; ++slot) {
    // Plain solids never report, so their shapes are not needed here.
    const uint8_t role = roles_[slot];
    if (!(role & kReady) || !(role & (kTrigger | kBodied))) continue;
    // The trigger flag wins: a trigger on an object with a body is packed as a trigger alone. The
    // index of a skipped slot means nothing, and the brute-force search does not read it.
    std::vector<Measured>& shapes = (role & kTrigger) ? triggerShapes_ : bodyShapes_;
    measuredIndex_[slot] = static_cast<uint32_t>(shapes.size());
    shapes.push_back(Measured{colliders_[slot], {}});
  }
  triggerBounds_.resize(triggerShapes_.size());
  bodyBounds_.resize(bodyShapes_.size());
  inGrid_.assign(triggerShapes_.size(), 1);
  stillSteps_.assign(triggerShapes_.size(), 0);
  packStale_ = false;
  // While this is set, MeasureColliders moves no trigger to the loose list, so bounds left from an
  // earlier packing cannot push a still trigger out of the grid.
  gridStale_ = true;
}

void PhysicsWorld::MeasureColliders() {
  if (packStale_) Repack();
  for (uint32_t k = 0; k < triggerShapes_.size(); ++k) {
    Measured& m = triggerShapes_[k];
    // The pose is kept while nothing moves; the shape is made again from it, as the collider's own
    // measures may have been changed in place.
    m.shape = m.collider->Shape();
    const Bounds bounds = m.shape.GetBounds();
    if (bounds == triggerBounds_[k]) {
      ++stillSteps_[k];
      if (!inGrid_[k] && stillSteps_[k] >= kSettleSteps) gridStale_ = true;
    } else {
      stillSteps_[k] = 0;
      triggerBounds_[k] = bounds;
      if (inGrid_[k] && !gridStale_) {
        inGrid_[k] = 0;
        loose_.push_back(k);
      }
    }
  }
  for (size_t j = 0; j < bodyShapes_.size(); ++j) {
    Measured& m = bodyShapes_[j];
    m.shape = m.collider->Shape();
    bodyBounds_[j] = m.shape.GetBounds();
  }
}

void PhysicsWorld::RebuildGrid() {
  gridBounds_.clear();
  gridMembers_.clear();
  loose_.clear();
  for (uint32_t k = 0; k < triggerShapes_.size(); ++k) {
    // Just packed (all in), standing still all along, or still long enough to come back.
    inGrid_[k] = inGrid_[k] || stillSteps_[k] >= kSettleSteps;
    if (inGrid_[k]) {
      // The grid's members are places in gridBounds_: if trigger 1 of triggers 0 to 2 is loose,
      // gridMembers_ is {0, 2} and member 1 means trigger 2.
      gridMembers_.push_back(k);
      gridBounds_.push_back(triggerBounds_[k]);
    } else {
      loose_.push_back(k);
    }
  }
  grid_.Build(gridBounds_);
  gridStale_ = false;
}

void PhysicsWorld::FindPairsWithGrid() {
  if (gridStale_) RebuildGrid();
  if (triggerShapes_.empty() || bodyShapes_.empty()) return;
  for (size_t j = 0; j < bodyShapes_.size(); ++j) {
    grid_.ForEachOverlapping(bodyBounds_[j], [&](uint32_t member) {
      const uint32_t k = gridMembers_[member];
      // A trigger that went loose since the build is still in the grid at its old bounds; skipping
      // it here keeps it from being found twice.
      if (inGrid_[k]) ConsiderPair(triggerShapes_[k], bodyShapes_[j]);
    });
    for (uint32_t k : loose_) {
      if (triggerBounds_[k].Overlaps(bodyBounds_[j])) ConsiderPair(triggerShapes_[k], bodyShapes_[j]);
    }
  }
}

// Visits every two slots once and hands the trigger over first, whichever slot holds it. The role
// tests match those in Repack, so measuredIndex_ is valid for both slots.
void PhysicsWorld::FindPairsByBruteForce() {
  const size_t n = colliders_.size();
  auto isBody = [](uint8_t role) { return (role & (kReady | kTrigger | kBodied)) == (kReady | kBodied); };
  auto isTrigger = [](uint8_t role) { return (role & (kReady | kTrigger)) == (kReady | kTrigger); };
  auto consider = [&](size_t triggerSlot, size_t bodySlot) {
    const uint32_t t = measuredIndex_[triggerSlot];
    const uint32_t b = measuredIndex_[bodySlot];
    if (triggerBounds_[t].Overlaps(bodyBounds_[b])) ConsiderPair(triggerShapes_[t], bodyShapes_[b]);
  };
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = a + 1; b < n; ++b) {
      if (isTrigger(roles_[a]) && isBody(roles_[b])) {
        consider(a, b);
      } else if (isTrigger(roles_[b]) && isBody(roles_[a])) {
        consider(b, a);
      }
    }
  }
}

void PhysicsWorld::ConsiderPair(const Measured& trigger, const Measured& other) {
  if (&trigger.collider->Object() == &other.collider->Object()) return;
  if (!ShapesOverlap(trigger.shape, other.shape)) return;
  found_.push_back(
      Pair{trigger.collider->serial_, other.collider->serial_, trigger.collider, other.collider});
}

// No two switched-on colliders share a serial, so the order leaves no ties, and the merge in
// PhysicsStep relies on it.
void PhysicsWorld::Sort(std::vector<Pair>& pairs) {
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.Before(y); });
}

void PhysicsWorld::Dispatch(Report report, std::vector<Pair>& list) {
  // By index: handlers may forget pairs of this very list (which only blanks them).
  for (size_t i = 0; i < list.size(); ++i) Deliver(report, list, i);
}

void PhysicsWorld::Deliver(Report report, std::vector<Pair>& list, size_t index) {
  for (int side = 0; side < 2; ++side) {
    if (!list[index].trigger) return;
    SceneObject& object = side == 0 ? list[index].trigger->Object() : list[index].other->Object();
    // Handlers may add components: walk by index and re-read the size.
    for (size_t k = 0; k < object.Components().size(); ++k) {
      // Read afresh each time, as the previous handler may have blanked the pair.
      const Pair& pair = list[index];
      if (!pair.trigger) return;
      Component& component = *object.Components()[k];
      // While the pair stands both objects are active: deactivation takes their colliders out at once.
      if (!component.Enabled() || !component.LifeOf()->alive) continue;
      TellObject(report, component, side == 0 ? *pair.other : *pair.trigger);
    }
  }
}

// A throwing handler is logged and the rest still get their reports; an exception let through
// would also leave stepping_ set, and later steps would return at once.
void PhysicsWorld::TellObject(Report report, Component& component, Collider& other) {
  try {
    switch (report) {
      case Report::Entry:
        ComponentHooks::TriggerEntry(component, other);
        break;
      case Report::Stay:
        ComponentHooks::TriggerStay(component, other);
        break;
      case Report::Exit:
        ComponentHooks::TriggerExit(component, other);
        break;
    }
  } catch (...) {
    static constexpr const char* kNames[] = {"trigger entry", "trigger stay", "trigger exit"};
    world_.GetLog().Write(std::string("Error in ") + kNames[static_cast<int>(report)] + " of '" +
                          component.Object().Name() + "': " + DescribeError(std::current_exception()));
  }
}

std::optional<RayHit> PhysicsWorld::PickNearest(const Ray& ray, float maxDistance, bool hitTriggers) const {
  std::optional<RayHit> best;
  uint64_t bestSerial = 0;
  for (Collider* c : colliders_) {
    if (!hitTriggers && c->trigger_) continue;
    const std::optional<float> t = RayDistance(ray, c->Shape(), maxDistance);
    if (!t) continue;
    // Equal distances go to the collider switched on first, whatever the order of the slots.
    if (best && (*t > best->distance || (*t == best->distance && c->serial_ > bestSerial))) continue;
    // The distance counts along the unit direction: with direction (0, 0, 2) and distance 3 the
    // point lies 3 from the origin, not 6.
    best = RayHit{c, *t, ray.origin + glm::normalize(ray.direction) * *t};
    bestSerial = c->serial_;
  }
  return best;
}

void PhysicsWorld::PointerPressed(const Ray& ray) {
  const std::optional<RayHit> hit = PickNearest(ray);
  // A press that meets nothing clears the earlier one, so the release after it taps nothing.
  pressed_ = hit ? HandleTo(hit->collider) : Handle<Collider>();
}

void PhysicsWorld::PointerReleased(const Ray& ray) {
  Collider* pressed = pressed_.Raw();
  pressed_.Reset();
  const std::optional<RayHit> hit = PickNearest(ray);
  if (!pressed || !hit || hit->collider != pressed) return;
  SceneObject& object = pressed->Object();
  for (size_t k = 0; k < object.Components().size(); ++k) {
    Component& component = *object.Components()[k];
    // Asked again for each component, since an earlier tap handler may have deactivated the
    // object.
    if (!component.LifeOf()->alive || !component.ActiveAndEnabled()) continue;
    try {
      ComponentHooks::Tapped(component);
    } catch (...) {
      world_.GetLog().Write("Error in tap of '" + object.Name() +
                            "': " + DescribeError(std::current_exception()));
    }
  }
}

void PhysicsWorld::CollectSolids(const Bounds& region, const SceneObject& mover,
                                 std::vector<WorldShape>& out) const {
  for (const Collider* c : colliders_) {
    if (c->trigger_ || &c->Object() == &mover) continue;
    WorldShape shape = c->Shape();
    // IsInside is asked last, just for shapes near the region. Shapes are appended, so the caller
    // clears the list first.
    if (!shape.GetBounds().Overlaps(region) || c->Object().IsInside(mover)) continue;
    out.push_back(shape);
  }
}

}  // namespace engine
