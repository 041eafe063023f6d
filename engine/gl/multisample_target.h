#pragma once
// A multisampled framebuffer the frame is drawn into and then resolved onto the window's own, for
// smooth edges whatever the window's framebuffer offers. It follows the frame's size.
#include <epoxy/gl.h>

namespace engine {

class MultisampleTarget {
 public:
  explicit MultisampleTarget(int samples);
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;
  ~MultisampleTarget();

  // Binds the target, made or remade at this size; false (and the window's framebuffer bound) when
  // the driver cannot make it, in which case the frame is drawn without smoothing.
  bool Begin(int width, int height);
  // Resolves the target onto the window's framebuffer, which is left bound.
  void Resolve();

 private:
  void Release();

  int samples_;
  int width_ = 0;
  int height_ = 0;
  bool failed_ = false;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

}  // namespace engine
