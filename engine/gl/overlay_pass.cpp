/*
 * Gathers three lists of textured, coloured triangles into one vertex buffer and draws each as its
 * own span of it. Prepare must run before the draws of a frame, since it records the spans, the
 * matrix and the atlas texture that DrawLayer reads. DrawLayer sets the GL state it needs on each
 * call and returns the number of draw calls made, 0 or 1.
 */
#include "engine/gl/overlay_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The discard drops pixels that would hardly show: an alpha of 1/255 (about 0.0039) goes, 2/255
// (about 0.0078) stays.
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  vec4 color = vColor * texture(uAtlas, vUv);
  if (color.a < 0.004) discard;
  fragColor = color;
}
)";

}  // namespace

OverlayPass::OverlayPass() {
  program_ = std::make_unique<GlProgram>("overlay", kVertex, kFragment);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps each colour byte from 0..255 to 0..1, so the shader sees 255 as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex),
                        reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &buffer_);
}

void OverlayPass::Prepare(const FrameScene& scene, const glm::mat4& viewProjection, GLuint atlasTexture) {
  viewProjection_ = viewProjection;
  atlasTexture_ = atlasTexture;
  staging_.clear();
  // Spans count vertices, not bytes: with 6 floor marks vertices and 12 effects vertices, the
  // labels start at 18.
  const auto append = [&](const std::vector<OverlayVertex>& vertices, Layer& layer) {
    layer.first = static_cast<GLint>(staging_.size());
    layer.count = static_cast<GLsizei>(vertices.size());
    staging_.insert(staging_.end(), vertices.begin(), vertices.end());
  };
  append(scene.FloorMarks(), floor_);
  append(scene.Effects(), effects_);
  append(scene.Labels(), labels_);
  // Every count is already 0 here, so DrawLayer skips all three layers and the old buffer contents
  // are not read.
  if (staging_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t bytes = staging_.size() * sizeof(OverlayVertex);
  if (bytes > capacity_) {
    // At least doubling keeps reallocations rare: from 1000 bytes, a need of 1100 gives 2000 and a
    // need of 5000 gives 5000.
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

int OverlayPass::DrawLayer(const Layer& layer, bool onFloor) {
  if (layer.count == 0) return 0;
  program_->Use();
  glUniformMatrix4fv(program_->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glUniform1i(program_->Uniform("uAtlas"), 0);
  glBindVertexArray(vertexArray_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that blending never lowers coverage: 0.5 over an opaque 1.0 gives
  // 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (onFloor) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.f, -8.f);
  }
  glDrawArrays(GL_TRIANGLES, layer.first, layer.count);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Depth writes must come back on, as a later depth clear obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return 1;
}

}  // namespace engine
