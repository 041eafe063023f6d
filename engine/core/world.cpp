#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/memory_preferences.h"
#include "engine/schedule/describe_error.h"

namespace engine {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;
}

// While a template or a scene is being built, objects and components wait; creation runs for all of
// them when the outermost build ends, so every creation hook sees the whole hierarchy.
class World::BuildScope {
 public:
  explicit BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }
  ~BuildScope() {
    if (--world_.buildDepth_ > 0) return;
    std::vector<SceneObject*> built;
    built.swap(world_.unborn_);
    ++world_.loadsHeld_;
    for (SceneObject* o : built) {
      if (!o->destroyQueued_ && o->ActiveWithParents()) world_.BringToLife(*o);
    }
    --world_.loadsHeld_;
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  World& world_;
};

World::World(WorldServices services)
    : preferences_(std::move(services.preferences)),
      vibration_(std::move(services.vibration)),
      analytics_(std::move(services.analytics)),
      random_(services.seed) {
  if (!preferences_) preferences_ = std::make_unique<MemoryPreferences>();
  if (!vibration_) vibration_ = std::make_unique<RecordingVibration>();
  if (!analytics_) analytics_ = std::make_unique<RecordingAnalytics>();
}

World::~World() {
  // Objects go first, while the schedulers and systems they may reach in their hooks still exist.
  std::vector<SceneObject*> roots = Roots();
  for (SceneObject* root : roots) DestroyNow(*root);
  Compact();
  registry_.Clear();
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
  assets_.DisableAll();
}

template <class F>
static void Guarded(ErrorReport& errors, const char* hook, Component& component, F&& call) {
  try {
    call();
  } catch (...) {
    errors.Caught(std::string("Error in ") + hook + " of '" + component.Object().Name() +
              "': " + DescribeError(std::current_exception()));
  }
}

void World::StepFrame(float deltaTime) {
  inFrame_ = true;
  clock_.BeginFrame(deltaTime);
  RunPhysics();
  RunStartHooks();

  frameSnapshot_.assign(eachFrame_.begin(), eachFrame_.end());
  for (Component* c : frameSnapshot_) {
    if (c->live_ && c->started_ && c->life_->alive) Guarded(errors_, "each frame", *c, [c] { c->EachFrame(); });
  }
  timers_.Tick();
  routines_.Resume();
  tasks_.Resume();
  // By index: a hook inside a phase may make the world's first instance of another system.
  for (size_t i = 0; i < systemOrder_.size(); ++i) {
    systemOrder_[i]->TweenPhase(clock_.DeltaTime());
  }

  frameSnapshot_.assign(afterEachFrame_.begin(), afterEachFrame_.end());
  for (Component* c : frameSnapshot_) {
    if (c->live_ && c->started_ && c->life_->alive) {
      Guarded(errors_, "after each frame", *c, [c] { c->AfterEachFrame(); });
    }
  }
  DestroyDue();
  inFrame_ = false;
  // A save that failed is told once, here, where the game is sure to be looking.
  std::string saveProblem;
  if (preferences_->TakeSaveProblem(saveProblem)) errors_.Caught(saveProblem);

  if (requestedLoad_) {
    int index = *requestedLoad_;
    requestedLoad_.reset();
    PerformSceneLoad(index);
  } else if (backgroundLoad_ && clock_.FrameCount() > backgroundLoadFrame_) {
    auto loading = std::move(backgroundLoad_);
    PerformSceneLoad(loading->sceneIndex);
    loading->done = true;
  }
}

void World::RunPhysics() {
  physicsOwed_ += clock_.DeltaTime();
  int steps = 0;
  while (physicsOwed_ + Clock::kSlack >= Clock::kFixedStep) {
    physicsOwed_ -= Clock::kFixedStep;
    // A long stall is not replayed step by step: the game would only fall further behind.
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physicsOwed_ = 0.0;
      break;
    }
    clock_.SetInPhysicsStep(true);
    for (size_t i = 0; i < systemOrder_.size(); ++i) {
      systemOrder_[i]->PhysicsStep(Clock::kFixedStep);
    }
    frameSnapshot_.assign(physicsStepHooks_.begin(), physicsStepHooks_.end());
    for (Component* c : frameSnapshot_) {
      if (c->live_ && c->started_ && c->life_->alive) {
        Guarded(errors_, "physics step", *c, [c] { ComponentHooks::PhysicsStep(*c); });
      }
    }
    clock_.SetInPhysicsStep(false);
  }
}

void World::RunStartHooks() {
  // Start hooks may create copies whose components start in this same phase.
  while (!startQueue_.empty()) {
    startSnapshot_.swap(startQueue_);
    for (const Handle<Component>& h : startSnapshot_) {
      Component* c = h.Raw();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->live_ && !c->started_) {
        c->started_ = true;
        Guarded(errors_, "start", *c, [c] { c->AtStart(); });
      }
    }
    startSnapshot_.clear();
  }
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  ref.order_ = nextOrder_++;
  objects_.push_back(std::move(object));
  if (parent) {
    ref.parent_ = parent;
    ref.transform_.parent_ = &parent->transform_;
    parent->children_.push_back(&ref);
  }
  if (buildDepth_ > 0) unborn_.push_back(&ref);
  return ref;
}

SceneObject& World::CreateCopy(const Template& source, const Vector3& position, const Quaternion& rotation,
                               SceneObject* parent) {
  BuildScope scope(*this);
  SceneObject& root = source(*this);
  root.SetParent(parent, false);
  root.GetTransform().SetPositionAndRotation(position, rotation);
  return root;
}

SceneObject& World::CreateCopy(const Template& source, SceneObject* parent) {
  BuildScope scope(*this);
  SceneObject& root = source(*this);
  root.SetParent(parent, false);
  return root;
}

void World::BringToLife(SceneObject& object) {
  // Hooks may add components: walk by index and re-read the size. A creation hook that deactivates
  // its object leaves the later components to be created at the next activation.
  for (size_t i = 0; i < object.components_.size() && object.ActiveWithParents(); ++i) {
    CreateComponent(*object.components_[i]);
  }
}

void World::CreateComponent(Component& c) {
  if (c.created_ || buildDepth_ > 0) return;
  c.created_ = true;
  components_.push_back(&c);
  if (c.frameHooks_ & Component::kEachFrameHook) eachFrame_.push_back(&c);
  if (c.frameHooks_ & Component::kAfterEachFrameHook) afterEachFrame_.push_back(&c);
  if (c.frameHooks_ & Component::kPhysicsStepHook) physicsStepHooks_.push_back(&c);
  Guarded(errors_, "creation", c, [&c] { c.AtCreation(); });
  RefreshComponent(c);
}

void World::OnComponentAttached(Component& c) {
  c.order_ = nextOrder_++;
  registry_.Attached(c);
  if (buildDepth_ == 0 && c.object_->ActiveWithParents()) CreateComponent(c);
}

void World::RefreshComponent(Component& c) {
  const bool shouldLive = c.created_ && c.enabled_ && c.life_->alive && c.object_->ActiveWithParents();
  if (shouldLive && !c.live_) {
    c.live_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(HandleTo(&c));
    }
    Guarded(errors_, "enable", c, [&c] { c.WhenEnabled(); });
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    Guarded(errors_, "disable", c, [&c] { c.WhenDisabled(); });
  }
}

void World::RefreshLiveness(SceneObject& object) {
  const bool active = object.ActiveWithParents();
  if (!active) routines_.StopAllOf(object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.created_) {
      // Read again: an earlier component's hook may have deactivated the object.
      if (object.ActiveWithParents()) CreateComponent(c);
    } else {
      RefreshComponent(c);
    }
  }
  // Hooks may re-parent children: walk a copy, kept on a stack the world reuses, as panels are shown
  // and hidden in the middle of play. Indices, not references: deeper calls may grow the stack.
  const size_t base = livenessStack_.size();
  livenessStack_.insert(livenessStack_.end(), object.children_.begin(), object.children_.end());
  const size_t end = livenessStack_.size();
  for (size_t i = base; i < end; ++i) {
    SceneObject* child = livenessStack_[i];
    if (child->parent_ == &object) RefreshLiveness(*child);
  }
  livenessStack_.resize(base);
}

void World::Destroy(SceneObject& object, float delay) {
  pendingDestroy_.push_back({object.GetHandle(), {}, clock_.Time() + std::max(delay, 0.f)});
}

void World::Destroy(Component& component) {
  pendingDestroy_.push_back({{}, HandleTo(&component), clock_.Time()});
}

void World::SurviveSceneLoads(SceneObject& object) {
  // A load keeps or destroys whole hierarchies from their roots: marking a child alone would keep
  // nothing, so the mark goes on the root that carries it.
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->survivesLoads_ = true;
}

void World::DestroyDue() {
  if (pendingDestroy_.empty()) return;
  std::vector<PendingDestroy> due;
  std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
    if (!clock_.Reached(p.due)) return false;
    due.push_back(p);
    return true;
  });
  // A destruction delayed into the future must not cost each frame until then a walk of the world.
  if (due.empty()) return;
  for (PendingDestroy& p : due) {
    if (SceneObject* o = p.object.Raw()) {
      DestroyNow(*o);
    } else if (Component* c = p.component.Raw()) {
      SceneObject& owner = c->Object();
      routines_.StopAllTiedTo(c->LifeOf());
      if (c->live_) {
        c->live_ = false;
        Guarded(errors_, "disable", *c, [c] { c->WhenDisabled(); });
      }
      if (c->created_) Guarded(errors_, "destruction", *c, [c] { c->WhenDestroyed(); });
      c->life_->alive = false;
      registry_.Forget(*c);
      ForgetHooks(*c);
      std::erase(components_, c);
      std::erase_if(owner.components_, [c](const auto& own) { return own.get() == c; });
    }
  }
  Compact();
}

void World::Compact() {
  // Components first: their liveness is read through objects that are still in memory.
  auto dead = [](Component* c) { return !c->life_->alive; };
  std::erase_if(components_, dead);
  std::erase_if(eachFrame_, dead);
  std::erase_if(afterEachFrame_, dead);
  std::erase_if(physicsStepHooks_, dead);
  registry_.DropDestroyed();
  std::erase_if(objects_, [](const auto& o) { return !o->life_->alive; });
}

void World::ForgetHooks(Component& c) {
  if (c.frameHooks_ & Component::kEachFrameHook) std::erase(eachFrame_, &c);
  if (c.frameHooks_ & Component::kAfterEachFrameHook) std::erase(afterEachFrame_, &c);
  if (c.frameHooks_ & Component::kPhysicsStepHook) std::erase(physicsStepHooks_, &c);
}

void World::DestroyNow(SceneObject& object) {
  if (!object.life_->alive) return;
  object.destroyQueued_ = true;
  routines_.StopAllOf(object);
  std::vector<SceneObject*> children = object.children_;
  for (SceneObject* child : children) DestroyNow(*child);
  for (auto& c : object.components_) {
    if (c->live_) {
      c->live_ = false;
      Guarded(errors_, "disable", *c, [&c] { c->WhenDisabled(); });
    }
    if (c->created_) Guarded(errors_, "destruction", *c, [&c] { c->WhenDestroyed(); });
    c->life_->alive = false;
  }
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  object.transform_.parent_ = nullptr;
  object.children_.clear();
  object.life_->alive = false;
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  Roots(out);
  return out;
}

void World::Roots(std::vector<SceneObject*>& out) const {
  out.clear();
  for (const auto& o : objects_) {
    if (!o->parent_ && o->life_->alive) out.push_back(o.get());
  }
}

SceneObject* World::FindObject(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->life_->alive && !o->destroyQueued_ && o->name_ == name) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (o->life_->alive && !o->destroyQueued_ && o->tag_ == tag && o->ActiveWithParents()) {
      out.push_back(o.get());
    }
  }
  return out;
}

const std::string& World::ActiveSceneName() const {
  static const std::string kNone;
  return activeScene_ >= 0 && activeScene_ < SceneCount() ? scenes_[activeScene_].name : kNone;
}

void World::LoadScene(int sceneIndex) {
  if (sceneIndex < 0 || sceneIndex >= SceneCount()) {
    throw std::out_of_range("no scene with build index " + std::to_string(sceneIndex));
  }
  // A load asked for by a hook while objects are being walked (a frame, a load, the creation of a
  // build) would free them under the walk: it waits for the frame's end or the load in progress.
  if (inFrame_ || buildDepth_ > 0 || loadsHeld_ > 0) {
    requestedLoad_ = sceneIndex;
  } else {
    PerformSceneLoad(sceneIndex);
  }
}

std::shared_ptr<const SceneLoading> World::LoadSceneInBackground(int sceneIndex) {
  if (sceneIndex < 0 || sceneIndex >= SceneCount()) {
    throw std::out_of_range("no scene with build index " + std::to_string(sceneIndex));
  }
  backgroundLoad_ = std::make_shared<SceneLoading>();
  backgroundLoad_->sceneIndex = sceneIndex;
  backgroundLoadFrame_ = clock_.FrameCount();
  return backgroundLoad_;
}

void World::PerformSceneLoad(int sceneIndex) {
  ++loadsHeld_;
  for (SceneObject* root : Roots()) {
    if (!root->survivesLoads_) DestroyNow(*root);
  }
  Compact();
  activeScene_ = sceneIndex;
  {
    BuildScope scope(*this);
    scenes_[sceneIndex].build(*this);
  }
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->SceneLoaded(sceneIndex);
  --loadsHeld_;
  // A load asked for by this one's hooks follows it at once.
  if (requestedLoad_ && !inFrame_ && loadsHeld_ == 0) {
    int next = *requestedLoad_;
    requestedLoad_.reset();
    PerformSceneLoad(next);
  }
}

}  // namespace engine
