#pragma once
// The look of a washed animal: the clean skin of its kind and no dirt cloud.
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "salon/animal_type.h"

namespace clean_look {

// The entry of `cleanMaterials` for the kind, in AnimalType order; std::out_of_range naming
// "animalType" for a kind outside the six.
const std::shared_ptr<engine::Material>& CleanMaterial(
    const std::vector<std::shared_ptr<engine::Material>>& cleanMaterials, AnimalType animalType);

// Puts the clean skin on the body holder's skin and hides its dirt cloud.
void Dress(engine::SceneObject& body, const std::vector<std::shared_ptr<engine::Material>>& cleanMaterials);

}  // namespace clean_look
