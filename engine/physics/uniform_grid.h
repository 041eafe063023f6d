#pragma once
// A uniform grid over the floor (x and z) for finding which of many boxes overlap a given one. Each box
// is listed in every cell it covers, so a query costs the boxes near it, not all of them; the grid is
// rebuilt from scratch whenever the boxes move (at every physics step), which is cheap because the cell
// lists are one flat array sorted by a hash of the cell. Boxes too large for the cells (a floor-sized
// zone) are kept aside and tested against every query.
#include <cstdint>
#include <vector>

#include "engine/physics/bounds.h"

namespace engine {

class UniformGrid {
 public:
  // A box covering more cells than this is kept aside instead.
  static constexpr int kMaxCellsPerBox = 64;

  explicit UniformGrid(float cellSize);

  // The boxes are read again by the queries: keep the vector alive and unchanged until the next build.
  void Build(const std::vector<Bounds>& boxes);

  // Calls visit(index) once for each built box that overlaps the query box (touching counts).
  template <class Visit>
  void ForEachOverlapping(const Bounds& query, Visit&& visit);

  [[nodiscard]] float CellSize() const { return cellSize_; }

 private:
  struct CellRange {
    int x0, z0, x1, z1;
    [[nodiscard]] int64_t Cells() const { return int64_t{x1 - x0 + 1} * int64_t{z1 - z0 + 1}; }
  };
  struct Entry {
    int x, z;
    uint32_t index;
  };

  [[nodiscard]] CellRange RangeOf(const Bounds& box) const;
  [[nodiscard]] int CellOf(float coordinate) const;
  // Cells side by side along x land in neighbouring buckets, so a query's cells share cache lines.
  [[nodiscard]] uint32_t Bucket(int x, int z) const {
    return (static_cast<uint32_t>(x) + static_cast<uint32_t>(z) * 2654435761u) & mask_;
  }
  // True the first time a box is met in the current query.
  bool FirstVisit(uint32_t index) {
    if (stamps_[index] == query_) return false;
    stamps_[index] = query_;
    return true;
  }
  void BeginQuery();

  float cellSize_;
  float inverseCell_;
  const std::vector<Bounds>* boxes_ = nullptr;
  std::vector<CellRange> ranges_;
  std::vector<uint32_t> bucketStart_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> oversize_;
  std::vector<uint32_t> stamps_;
  std::vector<uint32_t> scratchCursor_;
  uint32_t query_ = 0;
  uint32_t mask_ = 0;
};

template <class Visit>
void UniformGrid::ForEachOverlapping(const Bounds& query, Visit&& visit) {
  if (!boxes_ || boxes_->empty()) return;
  const std::vector<Bounds>& boxes = *boxes_;
  const CellRange range = RangeOf(query);
  if (range.Cells() > kMaxCellsPerBox) {
    // A query this large would walk more cells than it saves.
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].Overlaps(query)) visit(i);
    }
    return;
  }
  BeginQuery();
  for (int x = range.x0; x <= range.x1; ++x) {
    for (int z = range.z0; z <= range.z1; ++z) {
      const uint32_t bucket = Bucket(x, z);
      for (uint32_t e = bucketStart_[bucket]; e < bucketStart_[bucket + 1]; ++e) {
        const Entry& entry = entries_[e];
        if (entry.x != x || entry.z != z || !FirstVisit(entry.index)) continue;
        if (boxes[entry.index].Overlaps(query)) visit(entry.index);
      }
    }
  }
  for (uint32_t i : oversize_) {
    if (boxes[i].Overlaps(query)) visit(i);
  }
}

}  // namespace engine
