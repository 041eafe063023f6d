/*
 * Finds an animal's body holder from its root object, then shows, hides or repaints pieces of that
 * body. AnimalOf and BodyOf take the root, the other functions the body. A missing animal, named
 * piece or cage renderer throws instead of giving null.
 */
#include "salon/stations/animal_parts.h"

#include <stdexcept>
#include <string>

#include "engine/render/mesh_renderer.h"

namespace animal_parts {

IAnimal& AnimalOf(engine::SceneObject& root) {
  if (IAnimal* animal = root.Find<IAnimal>()) return *animal;
  throw std::invalid_argument("'" + root.Name() + "' is not an animal");
}

engine::SceneObject& BodyOf(engine::SceneObject& root) {
  return *AnimalOf(root).AnimalParentObject();
}

engine::SceneObject& Named(engine::SceneObject& body, std::string_view nameOrPath) {
  if (engine::SceneObject* found = body.FindChild(nameOrPath)) return *found;
  throw std::out_of_range("the animal's body has no '" + std::string(nameOrPath) + "'");
}

void ShowChild(engine::SceneObject& body, size_t child, bool shown) {
  body.Child(child).SetActiveSelf(shown);
}

// Hides the pieces and leaves their group active, the same end state that
// CustomMachine::CuttedTheHair reaches one piece at a time.
void HideHair(engine::SceneObject& body) {
  for (engine::SceneObject* piece : body.Child(kHairGroup).Children()) piece->SetActiveSelf(false);
}

void SetCageMaterial(engine::SceneObject& body, const std::shared_ptr<engine::Material>& material) {
  engine::SceneObject& cage = body.Child(kCage);
  auto* renderer = cage.Find<engine::MeshRenderer>();
  if (!renderer) throw std::out_of_range("the animal's cage '" + cage.Name() + "' has no mesh renderer");
  renderer->SetSharedMaterial(material);
}

}  // namespace animal_parts
