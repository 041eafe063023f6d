#include "salon/stations/uv_animation_machine.h"

#include "engine/core/world.h"

namespace {
// A scroll speed of 1 moves the texture a fifth of its width each second.
constexpr float kSpeedDivisor = 5.f;
}  // namespace

void UVAnimationMachine::EachFrame() {
  offSet += GetWorld().GetClock().DeltaTime() * scrollSpeed / kSpeedDivisor;
  // The belt's own copy, so that a material shared with other renderers does not scroll with it.
  belt->MaterialInstances().at(static_cast<size_t>(index_material))->mainTextureOffset =
      engine::Vector2(offSet, 0.f);
}
