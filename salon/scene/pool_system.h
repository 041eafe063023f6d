#pragma once
// Pools of ready-made objects keyed by tag: copies made once at creation, inactive under the pool,
// handed out in turn instead of creating and destroying objects of one kind over and over.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"

class PoolSystem : public engine::Component {
 public:
  struct Pool {
    std::string tag;
    engine::Template prefab;
    int size = 0;
  };

  static inline engine::Handle<PoolSystem> instance;
  std::vector<Pool> pools;
  std::map<std::string, std::deque<engine::Handle<engine::SceneObject>>, std::less<>> poolDictionary;

 protected:
  void AtCreation() override;

 public:
  // The next free object of the tag, active under `parent` (null: the scene root); nothing, with a
  // line in the log, when no pool has that tag.
  engine::SceneObject* SpawnFromPool(const std::string& tag, engine::Transform* parent);

 private:
  engine::Handle<engine::SceneObject> MakeCopy(const Pool& pool);
};
