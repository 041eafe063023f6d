/*
 * Gives a body the clean skin of its animal's kind and hides its dirt cloud, using the kind as
 * index into the material list.
 */
#include "salon/stations/clean_look.h"

#include <stdexcept>
#include <string>

#include "engine/render/skinned_mesh_renderer.h"
#include "salon/i_animal.h"
#include "salon/stations/animal_parts.h"

namespace clean_look {

const std::shared_ptr<engine::Material>& CleanMaterial(
    const std::vector<std::shared_ptr<engine::Material>>& cleanMaterials, AnimalType animalType) {
  const int kind = static_cast<int>(animalType);
  // Checked before the cast to size_t, which would turn a negative kind into a huge index. at()
  // still catches a list shorter than the kinds.
  if (kind < static_cast<int>(AnimalType::Cat1) || kind > static_cast<int>(AnimalType::Dog3)) {
    throw std::out_of_range("animalType: " + std::to_string(kind) + " is no animal kind");
  }
  return cleanMaterials.at(static_cast<size_t>(kind));
}

void Dress(engine::SceneObject& body, const std::vector<std::shared_ptr<engine::Material>>& cleanMaterials) {
  auto* skin = body.FindInDescendants<engine::SkinnedMeshRenderer>();
  IAnimal* animal = body.FindInAncestors<IAnimal>();
  // A body without a skin or an animal above it keeps its material, but its dirt cloud is still
  // hidden.
  if (skin && animal) skin->SetSharedMaterial(CleanMaterial(cleanMaterials, animal->AnimalType()));
  animal_parts::Named(body, animal_parts::kDirtCloud).SetActiveSelf(false);
}

}  // namespace clean_look
