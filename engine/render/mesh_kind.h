#pragma once
// The shapes the program can draw; models are stand-ins built from these primitives.
namespace engine {

enum class MeshKind { Box, Sphere, Cylinder, Capsule, Plane, Quad };

}  // namespace engine
