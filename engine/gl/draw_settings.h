#pragma once
// The look of the world that no scene object carries: the one directional light, the ambient light
// from the sky and the ground, and the shadow map.
#include "engine/core/vector.h"
#include "engine/render/color.h"

namespace engine {

struct DrawSettings {
  // The way the light travels, toward the ground: from high at the front left, so shadows fall away
  // from the camera and to the right, beside what casts them.
  Vector3 lightDirection{0.35f, -1.f, 0.5f};
  Color lightColor{1.f, 0.96f, 0.9f, 1.f};
  // With the sky's ambient, a floor in full light shows about its material's own colour.
  float lightIntensity = 0.48f;
  // Ambient light on faces turned up to the sky and down to the ground; shadows keep only this.
  Color skyAmbient{0.58f, 0.6f, 0.66f, 1.f};
  Color groundAmbient{0.42f, 0.4f, 0.4f, 1.f};
  bool shadows = true;
  int shadowMapSize = 2048;
  // Metres ahead of the camera that shadows reach.
  float shadowDistance = 45.f;
  // Samples per pixel for smooth edges; 0 or 1 draws straight into the window's framebuffer.
  int multisamples = 4;
  // The window's background when the world has no main camera.
  Color emptyBackground{0.1f, 0.1f, 0.12f, 1.f};
};

}  // namespace engine
