#include "engine/physics/uniform_grid.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {
// Cell coordinates are clamped here, so far-off or broken (NaN) positions cannot overflow them; the
// clamp keeps the order of coordinates, so overlapping boxes still share a cell.
constexpr float kCellLimit = float(1 << 24);
}  // namespace

UniformGrid::UniformGrid(float cellSize) : cellSize_(cellSize), inverseCell_(1.f / cellSize) {}

int UniformGrid::CellOf(float coordinate) const {
  float scaled = coordinate * inverseCell_;
  if (!(scaled > -kCellLimit)) scaled = -kCellLimit;
  if (!(scaled < kCellLimit)) scaled = kCellLimit;
  // Rounding down by hand: std::floor is a library call on the baseline instruction set.
  const int cell = static_cast<int>(scaled);
  return cell - (scaled < static_cast<float>(cell) ? 1 : 0);
}

UniformGrid::CellRange UniformGrid::RangeOf(const Bounds& box) const {
  return {CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
}

void UniformGrid::BeginQuery() {
  if (++query_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    query_ = 1;
  }
}

void UniformGrid::Build(const std::vector<Bounds>& boxes) {
  boxes_ = &boxes;
  ranges_.resize(boxes.size());
  oversize_.clear();
  size_t listed = 0;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    ranges_[i] = RangeOf(boxes[i]);
    const int64_t cells = ranges_[i].Cells();
    if (cells > kMaxCellsPerBox) {
      oversize_.push_back(i);
    } else {
      listed += static_cast<size_t>(cells);
    }
  }
  const size_t buckets = std::bit_ceil(std::max<size_t>(16, 2 * listed));
  mask_ = static_cast<uint32_t>(buckets - 1);
  bucketStart_.assign(buckets + 1, 0u);
  // A counting sort by bucket: count, turn counts into starts, then place.
  auto forEachCell = [&](auto&& f) {
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      const CellRange& r = ranges_[i];
      if (r.Cells() > kMaxCellsPerBox) continue;
      for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) f(x, z, i);
      }
    }
  };
  forEachCell([&](int x, int z, uint32_t) { ++bucketStart_[Bucket(x, z) + 1]; });
  for (size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  entries_.resize(listed);
  std::vector<uint32_t>& cursor = scratchCursor_;
  cursor.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  forEachCell([&](int x, int z, uint32_t i) { entries_[cursor[Bucket(x, z)]++] = Entry{x, z, i}; });
  if (stamps_.size() < boxes.size()) stamps_.resize(boxes.size(), 0u);
}

}  // namespace engine
