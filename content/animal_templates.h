#pragma once
// The twelve animal templates: three cats and three dogs for customers on foot (starting at the
// haircut desk, progression 0) and the same six kinds for car customers (starting at the nail desk,
// progression 4).
#include <vector>

#include "engine/core/scene_list.h"
#include "engine/render/color.h"
#include "salon/animal_type.h"

namespace content {

inline constexpr int kWalkInStartProgression = 0;
inline constexpr int kCarStartProgression = 4;

engine::Template AnimalTemplate(AnimalType kind, int startProgression);
std::vector<engine::Template> WalkInAnimalTemplates();
std::vector<engine::Template> CarAnimalTemplates();

// The kind's own coat colour, for a clean material that matches the animal's look once washed.
engine::Color AnimalFur(AnimalType kind);

// The bow tie's place under the body holder.
inline constexpr const char* kBowTiePath = "metarig/spine.007/spine.008/spine.009/spine.010/spine.011/05_Papyon";

}  // namespace content
