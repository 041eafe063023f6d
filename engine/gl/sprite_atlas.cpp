/*
 * Builds the shared texture in an order that matters: pick a font, reserve a rectangle for each
 * generated picture, let ImGui rasterise and pack it all, then paint the pictures into the
 * finished pixels. Each picture is a coverage function evaluated at its texel centres and stored
 * as white with that alpha, so that a vertex colour can tint it. Build fills pictures_ and white_,
 * which the lookups read afterwards.
 */
#include "engine/gl/sprite_atlas.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>

namespace engine {
namespace {

constexpr int kPictureSize = 64;

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A cubic step from 0 at edge0 to 1 at edge1, level at both ends; the edges must differ. Halfway,
// t is 0.5 and the result 0.25 * 2 = 0.5.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Coverage in [0, 1] of a picture at a point given from -1 to 1 across it.
using Shape = std::function<float(float x, float y)>;

Shape ShapeNamed(std::string_view name) {
  // A pixel and a half of soft edge, in the picture's -1..1 units.
  const float edge = 3.f / kPictureSize;
  if (name == SpriteAtlas::kDisc) {
    // The fade is 2 * edge = 6 / 64 wide, about 0.094: full coverage up to radius 0.906, none from
    // radius 1 on.
    return [=](float x, float y) { return 1.f - Smooth(1.f - 2.f * edge, 1.f, std::hypot(x, y)); };
  }
  if (name == SpriteAtlas::kRing) {
    return [=](float x, float y) {
      const float r = std::hypot(x, y);
      // The disc's outer fade times an inner one rising from 0.726 to 0.82, which leaves full
      // coverage between 0.82 and 0.906.
      return (1.f - Smooth(1.f - 2.f * edge, 1.f, r)) * Smooth(0.82f - 2.f * edge, 0.82f, r);
    };
  }
  if (name == SpriteAtlas::kSoftDot) {
    return [](float x, float y) {
      const float r = std::min(1.f, std::hypot(x, y));
      // At radius 0.5 this is 0.75 * 0.75, about 0.56. Without the limit on r the square would
      // grow again beyond radius 1 and light up the corners.
      return (1.f - r * r) * (1.f - r * r);
    };
  }
  return [=](float x, float y) {
    // A rounded box: corners of a quarter of the side.
    const float corner = 0.5f;
    // How far the point lies outside an inner box of half-size 0.5. At (1, 0) that is 0.5, where
    // the coverage reaches 0.
    const float dx = std::max(0.f, std::fabs(x) - (1.f - corner));
    const float dy = std::max(0.f, std::fabs(y) - (1.f - corner));
    return 1.f - Smooth(corner - 2.f * edge, corner, std::hypot(dx, dy));
  };
}

SpriteUv UvOf(const ImFontAtlas& atlas, const ImFontAtlasCustomRect& rect) {
  ImVec2 min, max;
  atlas.CalcCustomRectUV(&rect, &min, &max);
  // Half a texel in from the edges, so filtering never reaches the neighbours in the atlas.
  const Vector2 half(0.5f / static_cast<float>(atlas.TexWidth), 0.5f / static_cast<float>(atlas.TexHeight));
  return {Vector2(min.x, min.y) + half, Vector2(max.x, max.y) - half};
}

}  // namespace

std::vector<std::string> SpriteAtlas::DefaultFontFiles() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};
}

void SpriteAtlas::Build(ImFontAtlas& atlas, const std::vector<std::string>& fontFiles) {
  font_ = nullptr;
  fromFile_ = false;
  pictures_.clear();
  for (const std::string& file : fontFiles) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    ImFontConfig config;
    // Large glyphs scale down well; oversampling them would only grow the texture.
    config.OversampleH = 1;
    config.OversampleV = 1;
    font_ = atlas.AddFontFromFileTTF(file.c_str(), kFontPixels, &config);
    if (font_) {
      fromFile_ = true;
      break;
    }
  }
  if (!font_) font_ = atlas.AddFontDefault();

  for (std::string_view name : {kDisc, kRing, kSoftDot, kRoundedBox}) {
    // The index is kept, not a pointer, because adding more rectangles can move them in memory.
    pictures_.push_back({std::string(name), atlas.AddCustomRectRegular(kPictureSize, kPictureSize), {}});
  }

  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // This call builds the atlas, so rectangle positions, texture size and texture coordinates are
  // valid only after it.
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  atlas.TexPixelsUseColors = false;
  for (Picture& picture : pictures_) {
    const ImFontAtlasCustomRect& rect = *atlas.GetCustomRectByIndex(picture.rect);
    const Shape shape = ShapeNamed(picture.name);
    for (int py = 0; py < rect.Height; ++py) {
      for (int px = 0; px < rect.Width; ++px) {
        // Samples at texel centres: px = 0 gives -0.984 and px = 63 gives 0.984, so the picture is
        // symmetric in its rectangle.
        const float x = (static_cast<float>(px) + 0.5f) / kPictureSize * 2.f - 1.f;
        const float y = (static_cast<float>(py) + 0.5f) / kPictureSize * 2.f - 1.f;
        const float coverage = std::clamp(shape(x, y), 0.f, 1.f);
        unsigned char* texel = pixels + (static_cast<size_t>(rect.Y + py) * width + rect.X + px) * 4;
        texel[0] = texel[1] = texel[2] = 255;
        texel[3] = static_cast<unsigned char>(std::lround(coverage * 255.f));
      }
    }
    picture.uv = UvOf(atlas, rect);
  }
  // Both corners are the same point, so At gives the white texel for whatever fraction it is
  // asked.
  white_ = {Vector2(atlas.TexUvWhitePixel.x, atlas.TexUvWhitePixel.y),
            Vector2(atlas.TexUvWhitePixel.x, atlas.TexUvWhitePixel.y)};
}

SpriteUv SpriteAtlas::Find(std::string_view name) const {
  for (const Picture& picture : pictures_) {
    if (SameName(picture.name, name)) return picture.uv;
  }
  return white_;
}

bool SpriteAtlas::Has(std::string_view name) const {
  return std::any_of(pictures_.begin(), pictures_.end(),
                     [&](const Picture& p) { return SameName(p.name, name); });
}

}  // namespace engine
