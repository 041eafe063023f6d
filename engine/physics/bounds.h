#pragma once
// An axis-aligned box in world space: what the pair search and the pick compare before the exact
// shape tests.
#include <algorithm>

#include "engine/core/vector.h"

namespace engine {

struct Bounds {
  Vector3 min{0.f};
  Vector3 max{0.f};

  // Touching counts: a zone whose edge meets a character's reports it.
  [[nodiscard]] bool Overlaps(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
  [[nodiscard]] bool Contains(const Vector3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  [[nodiscard]] Vector3 Center() const { return (min + max) * 0.5f; }
  [[nodiscard]] Vector3 Size() const { return max - min; }
  [[nodiscard]] Bounds Expanded(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
  [[nodiscard]] Bounds Translated(const Vector3& offset) const { return {min + offset, max + offset}; }
  [[nodiscard]] Bounds Union(const Bounds& other) const {
    return {glm::min(min, other.min), glm::max(max, other.max)};
  }
  [[nodiscard]] bool operator==(const Bounds& other) const { return min == other.min && max == other.max; }
};

}  // namespace engine
