/*
 * Draws the gathered mesh instances with instanced calls, from one buffer that holds the whole
 * frame. Prepare comes first: it copies the scene's lists into staging_, notes which stretches
 * each pass draws, uploads the data and fits the light's view to the camera. DrawShadows then
 * fills the shadow map that the lit passes read, so it goes before DrawOpaque, and DrawSeeThrough
 * comes last because it blends over what is already there. The passes share the ranges and
 * matrices Prepare left behind, and each returns its number of draw calls.
 */
#include "engine/gl/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"

namespace engine {
namespace {

// These numbers must match the layout locations in the shaders below.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
// A mat4 takes four attribute slots.
constexpr GLuint kModel = 2;
constexpr GLuint kColor = 6;

// Dividing the normal by the squared column lengths and then multiplying by the matrix leaves it
// divided by the scale: with x scaled by 2, x / 4 * 2 is x / 2. The floor on the squares keeps a
// flattened axis from dividing by zero. vShadow is moved from clip space's -1 to 1 into the 0 to 1
// the shadow lookup takes.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation times a scale, without inverting a matrix per vertex.
  vec3 squared = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                      dot(iModel[2].xyz, iModel[2].xyz));
  vec3 normal = normalize(mat3(iModel) * (aNormal / max(squared, vec3(1e-12))));
  vNormal = normal;
  vColor = iColor;
  // Looking the shadow up a little off the surface keeps a face from shadowing itself.
  vec4 light = uLightViewProjection * vec4(world.xyz + normal * uShadowNormalOffset, 1.0);
  vShadow = light.xyz / light.w * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit. A face turned away from the light gets none of it
// anyway, so it skips the lookup. The ambient light blends from uGround for a normal pointing down
// to uSky for one pointing up.
const char* const kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform float uShadowTexel;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 fragColor;
float Lit() {
  if (!uShadows || any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
  // Four filtered taps around the point: a soft edge a texel and a half wide.
  float d = uShadowTexel * 0.75;
  float sum = texture(uShadowMap, vShadow + vec3(-d, -d, 0.0));
  sum += texture(uShadowMap, vShadow + vec3(d, -d, 0.0));
  sum += texture(uShadowMap, vShadow + vec3(-d, d, 0.0));
  sum += texture(uShadowMap, vShadow + vec3(d, d, 0.0));
  return sum * 0.25;
}
void main() {
  vec3 n = normalize(vNormal);
  float facing = max(dot(n, uToLight), 0.0);
  float lit = facing > 0.0 ? Lit() : 1.0;
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  fragColor = vec4(vColor.rgb * (ambient + uLight * facing * lit), vColor.a);
}
)";

// Reads the same position and model slots as the lit shader, so both passes share the vertex
// arrays.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// The depth is written without any output from the shader.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

MeshPass::MeshPass(const DrawSettings& settings) : settings_(settings) {
  lit_ = std::make_unique<GlProgram>("lit mesh", kLitVertex, kLitFragment);
  depth_ = std::make_unique<GlProgram>("shadow depth", kDepthVertex, kDepthFragment);

  glGenBuffers(1, &instanceBuffer_);
  for (MeshKind kind : kEveryMeshKind) {
    for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse}) {
      const PrimitiveMesh data = BuildPrimitiveMesh(kind, detail);
      GpuMesh& mesh = (detail == MeshDetail::Fine ? fine_ : coarse_)[FrameScene::Slot(kind)];
      glGenVertexArrays(1, &mesh.vertexArray);
      glBindVertexArray(mesh.vertexArray);
      glGenBuffers(1, &mesh.vertices);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(kPosition);
      glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(kNormal);
      glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
      glGenBuffers(1, &mesh.indices);
      // The index buffer's binding is stored in the bound vertex array, so drawing later needs
      // only the vertex array.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
      mesh.indexCount = static_cast<GLsizei>(data.indices.size());
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      // Only the switches are set here: a divisor of 1 steps these attributes once per instance
      // instead of per vertex. The pointers depend on where a range starts, so PointInstancesAt
      // sets them before each draw.
      for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribDivisor(kModel + column, 1);
      }
      glEnableVertexAttribArray(kColor);
      glVertexAttribDivisor(kColor, 1);
    }
  }
  // Unbinding keeps later index buffer binds from changing the last mesh's vertex array.
  glBindVertexArray(0);

  if (settings_.shadows) {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, settings_.shadowMapSize, settings_.shadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup through sampler2DShadow return a comparison, 1 where the point is no farther
    // from the light than the stored depth, rather than the depth itself. With linear filtering
    // the results of neighbouring texels are blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment, so drawing to and reading from colour are switched
    // off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

// The GL context that made these objects must still be current.
MeshPass::~MeshPass() {
  for (auto* meshes : {&fine_, &coarse_}) {
    for (GpuMesh& mesh : *meshes) {
      glDeleteVertexArrays(1, &mesh.vertexArray);
      glDeleteBuffers(1, &mesh.vertices);
      glDeleteBuffers(1, &mesh.indices);
    }
  }
  glDeleteBuffers(1, &instanceBuffer_);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

// Must run once per frame before the Draw methods, which read the ranges, staging_ and matrices it
// leaves.
void MeshPass::Prepare(const FrameScene& scene, const Camera& camera, float aspect) {
  staging_.clear();
  casterRanges_.clear();
  opaqueRanges_.clear();
  seeThroughRanges_.clear();
  for (MeshKind kind : kEveryMeshKind) {
    // The buckets in their order; each pass's run is a stretch of neighbouring buckets.
    GLint bucketStart[kMeshBucketCount + 1];
    for (int b = 0; b < kMeshBucketCount; ++b) {
      bucketStart[b] = static_cast<GLint>(staging_.size());
      const auto& list = scene.Instances(kind, static_cast<MeshBucket>(b));
      staging_.insert(staging_.end(), list.begin(), list.end());
    }
    bucketStart[kMeshBucketCount] = static_cast<GLint>(staging_.size());
    // The extra last entry of bucketStart lets a run end at the last bucket. Bucket sizes 3, 2, 4,
    // 5, 1 give starts 0, 3, 5, 9, 14 and 15: the casters are 11 instances from 3, the coarse
    // opaque ones 5 from 0, and the fine ones 6 from 9.
    const auto run = [&](std::vector<Range>& ranges, MeshDetail detail, MeshBucket from, MeshBucket to) {
      const GLint first = bucketStart[static_cast<int>(from)];
      const GLint end = bucketStart[static_cast<int>(to) + 1];
      if (end > first) ranges.push_back({kind, detail, first, end - first});
    };
    // Casters use the coarse mesh whatever their size on the screen, so one draw per shape covers
    // the three casting buckets.
    run(casterRanges_, MeshDetail::Coarse, MeshBucket::CoarseCasting, MeshBucket::FineCasting);
    run(opaqueRanges_, MeshDetail::Coarse, MeshBucket::CoarseNoShadow, MeshBucket::CoarseCasting);
    run(opaqueRanges_, MeshDetail::Fine, MeshBucket::FineCasting, MeshBucket::FineNoShadow);
  }
  for (const SeeThroughInstance& item : scene.SeeThrough()) {
    // Far to near must hold across shapes, so only neighbours of one shape share a draw.
    if (seeThroughRanges_.empty() || seeThroughRanges_.back().mesh != item.mesh) {
      // Shapes A, A, B, A give three ranges of 2, 1 and 1. The start is read before the instance
      // is appended, so it points at that instance.
      seeThroughRanges_.push_back({item.mesh, MeshDetail::Fine, static_cast<GLint>(staging_.size()), 0});
    }
    ++seeThroughRanges_.back().count;
    staging_.push_back(item.instance);
  }

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = staging_.size() * sizeof(MeshInstance);
  // Grows at least twofold, so a slowly growing scene seldom reallocates: a capacity of 1000 bytes
  // that needs 1200 becomes 2000. It never shrinks.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

  viewProjection_ = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  FitShadows(camera, aspect);
}

// Finds the light's orthographic view for this frame: a sphere around the part of the view that
// gets shadows, seen from along the light and snapped to the map's texels.
void MeshPass::FitShadows(const Camera& camera, float aspect) {
  // A sphere around the nearer part of the view: its size does not change as the camera turns, so
  // shadow edges stay still while it moves.
  const float nearDistance = camera.nearClip;
  // At least one unit beyond the near plane, so the slice has volume even when the shadow distance
  // is shorter than that.
  const float farDistance = std::max(nearDistance + 1.f, std::min(camera.farClip, settings_.shadowDistance));
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const Vector3 position = camera.Position();
  const Vector3 forward = camera.Forward();
  const Vector3 right = camera.Right();
  const Vector3 up = camera.Up();
  Vector3 center(0.f);
  Vector3 corners[8];
  int n = 0;
  for (float distance : {nearDistance, farDistance}) {
    const float h = distance * tanHalf;
    const float w = h * aspect;
    for (float sx : {-1.f, 1.f}) {
      for (float sy : {-1.f, 1.f}) {
        corners[n] = position + forward * distance + right * (sx * w) + up * (sy * h);
        center += corners[n];
        ++n;
      }
    }
  }
  center /= 8.f;
  float radius = 0.f;
  for (const Vector3& corner : corners) radius = std::max(radius, glm::distance(center, corner));
  // Rounding up hides tiny float differences between frames, which would otherwise change the
  // texel size and make shadow edges crawl.
  radius = std::ceil(radius);

  // The way the light travels. It must not be zero, since normalizing divides by its length.
  const Vector3 toward = glm::normalize(settings_.lightDirection);
  // lookAt needs an up direction that is not parallel to the view, so a nearly vertical light
  // takes z instead of y.
  const Vector3 lightUp = std::fabs(toward.y) > 0.99f ? Vector3(0.f, 0.f, 1.f) : Vector3(0.f, 1.f, 0.f);
  // Casters behind the view's sphere (a wall, a tall desk) still shade it.
  const float reach = radius + 60.f;
  glm::mat4 view = glm::lookAt(center - toward * reach, center, lightUp);
  // Moving the map in whole texels keeps its texels on the same places of the world.
  const float texelWorld = 2.f * radius / static_cast<float>(settings_.shadowMapSize);
  // The world's origin in light space shows how far the view is off the texel grid. With texels of
  // 0.05 and origin.x at 1.23, the nearest step is 25, or 1.25, so the view shifts by 0.02. Depth
  // needs no snapping.
  const Vector4 origin = view * Vector4(0.f, 0.f, 0.f, 1.f);
  view = glm::translate(glm::mat4(1.f),
                        Vector3(std::round(origin.x / texelWorld) * texelWorld - origin.x,
                                std::round(origin.y / texelWorld) * texelWorld - origin.y, 0.f)) *
         view;
  // The eye sits `reach` before the centre, so the depth range ends at the sphere's far side. With
  // a radius of 20, reach is 80, the range is 0 to 100 and the sphere takes 60 to 100 of it.
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.f, reach + radius);
  lightViewProjection_ = projection * view;
  shadowTexelWorld_ = texelWorld;
}

// The draw call used here has no parameter for a first instance, so the attribute pointers are
// moved instead: instance 0 of the draw then reads element `first` of the buffer.
void MeshPass::PointInstancesAt(const GpuMesh& mesh, GLint first) const {
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = static_cast<size_t>(first) * sizeof(MeshInstance);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(
        kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
        reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + column * sizeof(Vector4)));
  }
  // The four colour bytes reach the shader as fractions, 255 becoming 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
}

const MeshPass::GpuMesh& MeshPass::MeshFor(MeshKind kind, MeshDetail detail) const {
  return (detail == MeshDetail::Fine ? fine_ : coarse_)[FrameScene::Slot(kind)];
}

int MeshPass::DrawRange(const Range& range) const {
  const GpuMesh& mesh = MeshFor(range.mesh, range.detail);
  PointInstancesAt(mesh, range.first);
  // The null is an offset of zero into the index buffer the vertex array remembers.
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, range.count);
  return 1;
}

// A false difference, such as 0 against -0, costs one redraw of the map and nothing else.
bool MeshPass::DrawnShadows::Same(const DrawnShadows& other) const {
  // Bytes, not values: only a map drawn from the very same numbers is surely the same picture.
  const auto sameBytes = [](const auto& a, const auto& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
  };
  return valid && other.valid && sameBytes(instances, other.instances) && sameBytes(ranges, other.ranges) &&
         std::memcmp(&lightViewProjection, &other.lightViewProjection, sizeof(glm::mat4)) == 0;
}

// Redraws the map only when the casters or the light's view changed since it was last drawn.
// Returns the draw calls made, 0 when the map is kept.
int MeshPass::DrawShadows() {
  if (!settings_.shadows || casterRanges_.empty()) return 0;
  shadowsNow_.instances.clear();
  shadowsNow_.ranges.clear();
  for (const Range& range : casterRanges_) {
    shadowsNow_.instances.insert(shadowsNow_.instances.end(), staging_.begin() + range.first,
                                 staging_.begin() + range.first + range.count);
    // The start is stored as 0 because it depends on the instances that come before in staging_:
    // one more mesh without a shadow shifts the casters but not their picture, and should not
    // force a redraw.
    shadowsNow_.ranges.push_back({range.mesh, range.detail, 0, range.count});
  }
  shadowsNow_.lightViewProjection = lightViewProjection_;
  shadowsNow_.valid = true;
  if (shadowsNow_.Same(shadowsInMap_)) return 0;
  // Swapping records what the map is about to hold and keeps both sets of buffers for reuse.
  std::swap(shadowsNow_, shadowsInMap_);
  GLint viewport[4];
  // The caller may be drawing into its own framebuffer, so its binding and viewport are saved and
  // put back at the end.
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, settings_.shadowMapSize, settings_.shadowMapSize);
  glEnable(GL_DEPTH_TEST);
  // Clearing depth obeys the depth mask, so it must be on before glClear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Flat shapes and thin boxes must shade from either side.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the light, more on steep slopes, so lit surfaces
  // do not shade themselves.
  glPolygonOffset(2.f, 4.f);
  depth_->Use();
  glUniformMatrix4fv(depth_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection_));
  int draws = 0;
  for (const Range& range : casterRanges_) draws += DrawRange(range);
  glDisable(GL_POLYGON_OFFSET_FILL);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return draws;
}

// Makes the program current first, since glUniform calls act on the current one. A name the
// program lacks gives location -1, which GL ignores.
void MeshPass::SetLighting(const GlProgram& program) const {
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniformMatrix4fv(program.Uniform("uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection_));
  // One and a half texels in world units, so the offset grows with the area a texel covers.
  glUniform1f(program.Uniform("uShadowNormalOffset"), shadowTexelWorld_ * 1.5f);
  glUniform1i(program.Uniform("uShadows"), settings_.shadows ? 1 : 0);
  glUniform1f(program.Uniform("uShadowTexel"), 1.f / static_cast<float>(settings_.shadowMapSize));
  // Reversed, because the shader compares normals with the direction to the light.
  const Vector3 toLight = -glm::normalize(settings_.lightDirection);
  glUniform3f(program.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  const Color& l = settings_.lightColor;
  const float i = settings_.lightIntensity;
  glUniform3f(program.Uniform("uLight"), l.r * i, l.g * i, l.b * i);
  glUniform3f(program.Uniform("uSky"), settings_.skyAmbient.r, settings_.skyAmbient.g,
              settings_.skyAmbient.b);
  glUniform3f(program.Uniform("uGround"), settings_.groundAmbient.r, settings_.groundAmbient.g,
              settings_.groundAmbient.b);
  glActiveTexture(GL_TEXTURE0);
  // Goes on texture unit 0, the unit the uShadowMap sampler is pointed at below.
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glUniform1i(program.Uniform("uShadowMap"), 0);
}

// Sets the state it depends on itself: DrawShadows leaves culling off, for one.
int MeshPass::DrawOpaque() {
  if (opaqueRanges_.empty()) return 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  SetLighting(*lit_);
  int draws = 0;
  for (const Range& range : opaqueRanges_) draws += DrawRange(range);
  return draws;
}

// Must follow DrawOpaque: testing depth hides these meshes behind opaque ones, while not writing
// it lets see-through meshes show through each other. The far to near order of the ranges makes
// the blending come out right.
int MeshPass::DrawSeeThrough() {
  if (seeThroughRanges_.empty()) return 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha is blended apart from colour so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
  // 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  SetLighting(*lit_);
  int draws = 0;
  for (const Range& range : seeThroughRanges_) draws += DrawRange(range);
  // Left off, the mask would also stop a later depth clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return draws;
}

}  // namespace engine
