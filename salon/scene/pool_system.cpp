#include "salon/scene/pool_system.h"

#include <stdexcept>

#include "engine/core/world.h"

void PoolSystem::AtCreation() {
  if (!instance) instance = engine::HandleTo(this);
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    std::deque<engine::Handle<engine::SceneObject>> queue;
    for (int i = 0; i < pool.size; ++i) queue.push_back(MakeCopy(pool));
    // A second pool of one tag is an authoring mistake: the set-up stops there, as the log says.
    if (!poolDictionary.emplace(pool.tag, std::move(queue)).second)
      throw std::invalid_argument("a pool with the tag " + pool.tag + " has already been added");
  }
}

engine::SceneObject* PoolSystem::SpawnFromPool(const std::string& tag, engine::Transform* parent) {
  auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) {
    GetWorld().GetLog().Write("Pool with tag " + tag + " does not exist");
    return nullptr;
  }
  auto& queue = found->second;
  while (!queue.empty()) {
    engine::Handle<engine::SceneObject> next = queue.front();
    queue.pop_front();
    // One still in use (or destroyed by its user) leaves the pool for good.
    if (!next || next->ActiveWithParents()) continue;
    next->SetParent(parent ? &parent->Object() : nullptr, true);
    next->SetActiveSelf(true);
    queue.push_back(next);
    return next.Raw();
  }
  // Every object of the tag is in use: the pool grows by one rather than leave its caller empty-handed.
  for (const Pool& pool : pools) {
    if (pool.tag != tag) continue;
    engine::Handle<engine::SceneObject> grown = MakeCopy(pool);
    grown->SetParent(parent ? &parent->Object() : nullptr, true);
    grown->SetActiveSelf(true);
    queue.push_back(grown);
    return grown.Raw();
  }
  return nullptr;
}

engine::Handle<engine::SceneObject> PoolSystem::MakeCopy(const Pool& pool) {
  engine::SceneObject& copy = GetWorld().CreateCopy(pool.prefab, &Object());
  copy.SetActiveSelf(false);
  return copy.GetHandle();
}
