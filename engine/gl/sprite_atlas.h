#pragma once
// The one texture that every flat thing is drawn from: the text font, plain white, and the pictures a
// sprite, image or particle can name. It lives in the widget library's font atlas, so the screen
// widgets, the world's labels and the world's sprites all draw from a single texture.
//
// Pictures are generated, not loaded: "Disc" (a filled circle), "Ring" (a circle's outline),
// "SoftDot" (a round glow fading to its edge, the particles' default) and "RoundedBox". Names are
// matched without regard to case; an empty or unknown name draws plain white, as a plain rectangle.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

// Where a picture lies in the atlas, in texture coordinates.
struct SpriteUv {
  Vector2 min{0.f};
  Vector2 max{0.f};

  // The texture coordinate of a point given in fractions of the picture (0 to 1 on each axis).
  [[nodiscard]] Vector2 At(Vector2 fraction) const { return min + (max - min) * fraction; }
};

class SpriteAtlas {
 public:
  static constexpr std::string_view kDisc = "Disc";
  static constexpr std::string_view kRing = "Ring";
  static constexpr std::string_view kSoftDot = "SoftDot";
  static constexpr std::string_view kRoundedBox = "RoundedBox";
  // Pixels of the text font as rasterised; drawn text is scaled from it.
  static constexpr float kFontPixels = 48.f;

  // The first of these files that exists is the text font; with none, the widget library's own
  // small font is used.
  static std::vector<std::string> DefaultFontFiles();

  // Adds the font and the pictures to the atlas, builds it and paints the pictures into its pixels.
  // The atlas must not have been built yet; its texture is made from those pixels afterwards.
  void Build(ImFontAtlas& atlas, const std::vector<std::string>& fontFiles);

  [[nodiscard]] bool Built() const { return font_ != nullptr; }
  [[nodiscard]] ImFont* Font() const { return font_; }
  // Whether the font came from a file (false: the small built-in one).
  [[nodiscard]] bool HasFontFile() const { return fromFile_; }
  [[nodiscard]] SpriteUv White() const { return white_; }
  // White for an empty or unknown name.
  [[nodiscard]] SpriteUv Find(std::string_view name) const;
  [[nodiscard]] bool Has(std::string_view name) const;

 private:
  struct Picture {
    std::string name;
    int rect = -1;
    SpriteUv uv;
  };

  ImFont* font_ = nullptr;
  bool fromFile_ = false;
  SpriteUv white_;
  std::vector<Picture> pictures_;
};

}  // namespace engine
