#pragma once
// A linked GLSL program. Compiling or linking fails with a std::runtime_error that carries the
// driver's message, so a broken shader stops the program at start with a reason.
#include <epoxy/gl.h>

#include <string>

namespace engine {

class GlProgram {
 public:
  GlProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  void Use() const { glUseProgram(program_); }
  [[nodiscard]] GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  [[nodiscard]] GLuint Id() const { return program_; }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
