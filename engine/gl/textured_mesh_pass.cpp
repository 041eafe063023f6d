/*
 * Draws textured meshes one by one from buffers uploaded once. The constructor makes the program,
 * one vertex array for each primitive shape and the two textures; Draw sets the state and light
 * that all items share, then gives each item its texture, matrix, colour, offset and scale. The
 * vertex shader derives texture coordinates from the unscaled shape, and the fragment shader
 * lights the result. Constructor, Draw and destructor need the OpenGL context that owns these
 * objects to be current.
 */
#include "engine/gl/textured_mesh_pass.h"

#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/gl/primitive_mesh.h"

namespace engine {
namespace {

// Positions run from -0.5 to 0.5, so face + 0.5 spans 0 to 1; with scale 2 and offset 0.25 the
// coordinate runs from 0.25 to 2.25. Normals are divided by each axis's squared scale before the
// model matrix multiplies by the scale once, which keeps them perpendicular on stretched shapes: a
// scale of 2 turns n.x into n.x / 4 * 2 = n.x / 2. The 1e-12 floor avoids dividing by zero on a
// flattened axis.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec2 uOffset;
uniform vec2 uScale;
out vec3 vNormal;
out vec2 vUv;
void main() {
  // Each face takes its texture across its own two axes: the top and bottom x-z, the ends z-y, the
  // front and back x-y.
  vec3 n = abs(aNormal);
  vec2 face = n.y >= max(n.x, n.z) ? aPosition.xz : (n.x >= n.z ? aPosition.zy : aPosition.xy);
  vUv = (face + 0.5) * uScale + uOffset;
  vec3 squared = vec3(dot(uModel[0].xyz, uModel[0].xyz), dot(uModel[1].xyz, uModel[1].xyz),
                      dot(uModel[2].xyz, uModel[2].xyz));
  vNormal = normalize(mat3(uModel) * (aNormal / max(squared, vec3(1e-12))));
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// The ambient light blends by the normal's height: n.y = -1 gives uGround, 0 an even mix and 1
// uSky. Cutting the dot product at 0 leaves surfaces turned away from the light with the ambient
// part alone. The normal is normalised again because interpolation between vertices shortens it.
const char* const kFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec4 surface = uColor * texture(uTexture, vUv);
  fragColor = vec4(surface.rgb * (ambient + uLight * max(dot(n, uToLight), 0.0)), surface.a);
}
)";

constexpr int kStripeSize = 64;
constexpr int kStripeWidth = 16;

GLuint MakeTexture(int size, const std::vector<uint32_t>& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The minifying filter below reads mipmaps; without them the texture would be incomplete and
  // sample as black.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

// Bands across u, so a texture moving along u shows as bands running along the belt.
std::vector<uint32_t> StripePixels() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kStripeSize * kStripeSize));
  for (int y = 0; y < kStripeSize; ++y) {
    for (int x = 0; x < kStripeSize; ++x) {
      // x = 20 gives 20 / 16 = 1, an odd band, so dark. The 64 texels hold two light and dark
      // pairs; a size that is not a multiple of 32 would show a seam where the texture repeats.
      const bool band = (x / kStripeWidth) % 2 == 0;
      // Little-endian RGBA: alpha in the top byte.
      pixels[static_cast<size_t>(y * kStripeSize + x)] = band ? 0xffd8d8d8u : 0xff505050u;
    }
  }
  return pixels;
}

}  // namespace

// settings_ is a copy taken here, so the pass keeps the light it was constructed with.
TexturedMeshPass::TexturedMeshPass(const DrawSettings& settings) : settings_(settings) {
  program_ = std::make_unique<GlProgram>("textured mesh", kVertex, kFragment);
  for (MeshKind kind : kEveryMeshKind) {
    const PrimitiveMesh data = BuildPrimitiveMesh(kind, MeshDetail::Fine);
    // Draw finds the mesh through the same Slot call. A new MeshKind must also join kEveryMeshKind
    // and be counted in kMeshKindCount, which sizes this array.
    GpuMesh& mesh = meshes_[FrameScene::Slot(kind)];
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indices);
    // The vertex array records this binding, so it must be bound at this point; Draw then has to
    // bind the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  // Unbound so that a later element buffer binding can't change the last shape's vertex array.
  glBindVertexArray(0);
  stripes_ = MakeTexture(kStripeSize, StripePixels());
  white_ = MakeTexture(1, {0xffffffffu});
}

TexturedMeshPass::~TexturedMeshPass() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  glDeleteTextures(1, &stripes_);
  glDeleteTextures(1, &white_);
}

// The match is exact, case included, unlike the sprite atlas's names: "stripes" gives white.
GLuint TexturedMeshPass::TextureFor(std::string_view name) const {
  return name == kStripes ? stripes_ : white_;
}

int TexturedMeshPass::Draw(const FrameScene& scene, const glm::mat4& viewProjection) {
  const auto& items = scene.Textured();
  if (items.empty()) return 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // With blending off, an alpha below 1 in the material's colour does not make the mesh
  // see-through.
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  program_->Use();
  glUniformMatrix4fv(program_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The shader wants the unit vector toward the light, hence the minus. The direction must not be
  // zero, which can't be normalised.
  const Vector3 toLight = -glm::normalize(settings_.lightDirection);
  glUniform3f(program_->Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  const Color& l = settings_.lightColor;
  const float i = settings_.lightIntensity;
  glUniform3f(program_->Uniform("uLight"), l.r * i, l.g * i, l.b * i);
  glUniform3f(program_->Uniform("uSky"), settings_.skyAmbient.r, settings_.skyAmbient.g,
              settings_.skyAmbient.b);
  glUniform3f(program_->Uniform("uGround"), settings_.groundAmbient.r, settings_.groundAmbient.g,
              settings_.groundAmbient.b);
  glActiveTexture(GL_TEXTURE0);
  // The sampler reads unit 0, the active unit that the loop binds each texture to.
  glUniform1i(program_->Uniform("uTexture"), 0);
  const GLint model = program_->Uniform("uModel");
  const GLint color = program_->Uniform("uColor");
  const GLint offset = program_->Uniform("uOffset");
  const GLint scale = program_->Uniform("uScale");
  int draws = 0;
  for (const TexturedInstance& item : items) {
    const GpuMesh& mesh = meshes_[FrameScene::Slot(item.mesh)];
    glBindTexture(GL_TEXTURE_2D, TextureFor(item.material->texture));
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    const Color& c = item.material->color;
    glUniform4f(color, c.r, c.g, c.b, c.a);
    glUniform2f(offset, item.material->mainTextureOffset.x, item.material->mainTextureOffset.y);
    glUniform2f(scale, item.material->mainTextureScale.x, item.material->mainTextureScale.y);
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++draws;
  }
  // Only the bindings are reset. Depth, culling and blending stay as set above, so a later pass
  // has to set what it needs.
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  return draws;
}

}  // namespace engine
