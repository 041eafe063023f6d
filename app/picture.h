#pragma once
// A picture of a frame: 8-bit RGBA pixels, top row first, as PNG files keep them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salon_app {

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4) {}

  // What the current OpenGL framebuffer holds over its lower-left width x height pixels.
  static Picture FromFramebuffer(int width, int height);
  // Null, with the reason in `error`, when the file is missing or no PNG.
  static std::optional<Picture> ReadPng(const std::string& path, std::string& error);
  // False, with what went wrong (the path once, and the system's reason), when it cannot be written.
  bool WritePng(const std::string& path, std::string& error) const;
  // Whether a picture could be written at `path` now: false, with the reason, when the folder is
  // missing, the path is too long or not ours to write. Leaves no file behind that was not there.
  static bool CanWrite(const std::string& path, std::string& error);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  // Clamped to the picture.
  [[nodiscard]] Rgba At(int x, int y) const;
  [[nodiscard]] const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace salon_app
