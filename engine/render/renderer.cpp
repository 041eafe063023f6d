/*
 * Keeps one flag beside each material slot, telling whether the slot holds this renderer's own
 * copy, so a slot is copied at most once until a setter puts another material in it.
 */
#include "engine/render/renderer.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::SharedMaterial() const {
  static const std::shared_ptr<Material> kNone;
  return materials_.empty() ? kNone : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownsSlot_.push_back(false);
    return;
  }
  materials_[0] = std::move(material);
  ownsSlot_[0] = false;
}

const std::shared_ptr<Material>& Renderer::MaterialInstance() {
  // An empty list first gets one null slot, because MakeOwnCopy indexes both vectors unchecked;
  // the null then becomes a default Material.
  if (materials_.empty()) SetSharedMaterial(nullptr);
  MakeOwnCopy(0);
  return materials_[0];
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownsSlot_.assign(materials_.size(), false);
}

const std::vector<std::shared_ptr<Material>>& Renderer::MaterialInstances() {
  for (size_t i = 0; i < materials_.size(); ++i) MakeOwnCopy(i);
  return materials_;
}

void Renderer::MakeOwnCopy(size_t slot) {
  if (ownsSlot_[slot]) return;
  const std::shared_ptr<Material>& shared = materials_[slot];
  materials_[slot] = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
  ownsSlot_[slot] = true;
}

}  // namespace engine
