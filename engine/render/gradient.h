#pragma once
// A colour that changes along t in [0, 1], given by colour keys (their alpha is ignored) and alpha
// keys, each list kept in time order. Before the first key of a list its value holds, and so after
// the last. An empty colour list reads white; an empty alpha list reads 1.
#include <vector>

#include "engine/render/color.h"

namespace engine {

class Gradient {
 public:
  struct ColorKey {
    Color color;
    float time = 0.f;
  };
  struct AlphaKey {
    float alpha = 1.f;
    float time = 0.f;
  };
  // Blend: linear between neighbouring keys. Fixed: the value of the first key at or after t.
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode blendMode = Mode::Blend);

  void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  [[nodiscard]] const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
  [[nodiscard]] const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }
  Mode mode = Mode::Blend;

  // t is clamped to [0, 1].
  [[nodiscard]] Color Evaluate(float t) const;

 private:
  std::vector<ColorKey> colorKeys_;
  std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
