/*
 * Draws a frame into multisampled colour and depth-stencil renderbuffers, then blits the colour
 * onto framebuffer 0. Begin comes before the drawing and Resolve after it, using the size Begin
 * last stored. Once failed_ is set, each later Begin just binds framebuffer 0 and returns false.
 */
#include "engine/gl/multisample_target.h"

#include <algorithm>

namespace engine {

MultisampleTarget::MultisampleTarget(int samples) : samples_(samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples_, static_cast<int>(most));
  // One sample smooths nothing: asking for 8 where the driver allows 1 gives min(8, 1) = 1, and no
  // target is made.
  failed_ = samples_ <= 1;
}

MultisampleTarget::~MultisampleTarget() {
  Release();
}

void MultisampleTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names and size let Release run again harmlessly, as the destructor does after a failed
  // Begin.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool MultisampleTarget::Begin(int width, int height) {
  if (failed_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  if (width != width_ || height != height_) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Release();
      failed_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void MultisampleTarget::Resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A multisampled blit needs source and destination rectangles of equal size, hence the same
  // corners twice.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
