#pragma once
// The part every drawn component shares: its material slots and whether it casts a shadow. Slot 0 is
// "the" material of renderers that have one. Disabling the component hides what it draws.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  bool castsShadow = true;

  // The material drawn in slot 0, shared with whoever else holds it (its own instance once made).
  [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const;
  // Draws `material` in slot 0 from now on; an instance made earlier for that slot is let go.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of slot 0, made from the shared material on first use (from a default
  // white material when there is none); changing it changes nothing else.
  const std::shared_ptr<Material>& MaterialInstance();
  [[nodiscard]] bool HasMaterialInstance() const { return !ownsSlot_.empty() && ownsSlot_[0]; }

  [[nodiscard]] const std::vector<std::shared_ptr<Material>>& Materials() const { return materials_; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Own copies of every slot, each made once on first use.
  const std::vector<std::shared_ptr<Material>>& MaterialInstances();

 private:
  void MakeOwnCopy(size_t slot);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownsSlot_;
};

}  // namespace engine
