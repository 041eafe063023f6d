#pragma once
// The pieces of an animal template that the desks show, hide and repaint, found by the child order
// and child names every animal template keeps.
#include <memory>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "salon/i_animal.h"

namespace animal_parts {

inline constexpr size_t kCage = 0;
inline constexpr size_t kHairGroup = 1;
inline constexpr size_t kWashOverlay = 2;
inline constexpr size_t kNailDecoration = 3;
inline constexpr std::string_view kFlame = "ZuvFlameAtıyor";
inline constexpr std::string_view kDirtCloud = "DirtyCloudVfx";
inline constexpr std::string_view kBubbleStream = "BubbleStreamUnderwater";
inline constexpr std::string_view kBowTie =
    "metarig/spine.007/spine.008/spine.009/spine.010/spine.011/05_Papyon";

// The animal on a root object; std::invalid_argument when the object is no animal.
IAnimal& AnimalOf(engine::SceneObject& root);
// The body holder of the animal on a root object.
engine::SceneObject& BodyOf(engine::SceneObject& root);

// A named direct child (or path) of the body holder; std::out_of_range when the template lacks it.
engine::SceneObject& Named(engine::SceneObject& body, std::string_view nameOrPath);

void ShowChild(engine::SceneObject& body, size_t child, bool shown);
void HideHair(engine::SceneObject& body);
// The cage's mesh renderer draws `material` from now on.
void SetCageMaterial(engine::SceneObject& body, const std::shared_ptr<engine::Material>& material);

}  // namespace animal_parts
