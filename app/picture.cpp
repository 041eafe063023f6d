/*
 * Moves RGBA pixels between the OpenGL framebuffer, PNG files and memory. FromFramebuffer and
 * ReadPng fill a Picture whose constructor has already sized the buffer, and WritePng saves one.
 * They share one layout: four bytes a pixel, rows without padding, top row first. CanWrite needs
 * no picture, so a caller can learn of a bad path before drawing anything.
 */
#include "app/picture.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace salon_app {

Picture Picture::FromFramebuffer(int width, int height) {
  Picture picture(width, height);
  std::vector<uint8_t> bottomUp(picture.pixels_.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // OpenGL returns the bottom row first: at height 720, the picture's row 0 is row 719 of the
    // buffer read.
    std::memcpy(picture.pixels_.data() + static_cast<size_t>(y) * row,
                bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
  }
  // A framebuffer's alpha is whatever blending left; a picture of the screen is opaque.
  for (size_t i = 3; i < picture.pixels_.size(); i += 4) picture.pixels_[i] = 255;
  return picture;
}

std::optional<Picture> Picture::ReadPng(const std::string& path, std::string& error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The 4 asks for four channels whatever the file holds, so the data matches the size copied
  // below.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return std::nullopt;
  }
  Picture picture(width, height);
  std::memcpy(picture.pixels_.data(), data, picture.pixels_.size());
  stbi_image_free(data);
  return picture;
}

bool Picture::WritePng(const std::string& path, std::string& error) const {
  if (width_ <= 0 || height_ <= 0) {
    error = "the picture is empty";
    return false;
  }
  // Cleared so that the reason for some earlier failure is not added to this message.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    error = "cannot write the picture to " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
  }
  return true;
}

bool Picture::CanWrite(const std::string& path, std::string& error) {
  // Opened without truncating, so a file that is there keeps its picture until the new one is ready.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    error = "cannot write the picture to " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  const bool made = ::fstat(descriptor, &info) == 0 && info.st_size == 0;
  ::close(descriptor);
  if (made) ::unlink(path.c_str());
  return true;
}

Rgba Picture::At(int x, int y) const {
  // An empty picture has no pixel to clamp to, so it answers with zeros. In one 10 pixels wide, x
  // = 12 reads column 9.
  if (width_ <= 0 || height_ <= 0) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace salon_app
