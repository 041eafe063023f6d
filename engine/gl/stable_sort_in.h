#pragma once
// A stable sort that merges through a buffer the caller keeps from frame to frame: std::stable_sort
// asks the heap for its buffer at every call, and the drawing sorts several lists each frame.
#include <algorithm>
#include <vector>

namespace engine {

template <class T, class Less>
void StableSortIn(std::vector<T>& items, std::vector<T>& buffer, Less less) {
  const size_t n = items.size();
  // Short runs by insertion, which is stable and needs no buffer; then bottom-up merges.
  constexpr size_t kRun = 16;
  for (size_t start = 0; start < n; start += kRun) {
    const size_t end = std::min(start + kRun, n);
    for (size_t i = start + 1; i < end; ++i) {
      for (size_t j = i; j > start && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
  }
  if (n <= kRun) return;
  buffer.resize(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (size_t width = kRun; width < n; width *= 2) {
    for (size_t left = 0; left < n; left += 2 * width) {
      const size_t middle = std::min(left + width, n);
      const size_t right = std::min(left + 2 * width, n);
      // Ties take from the left run first: that keeps equal items in their order.
      std::merge(from->begin() + left, from->begin() + middle, from->begin() + middle, from->begin() + right,
                 to->begin() + left, less);
    }
    std::swap(from, to);
  }
  if (from != &items) std::copy(from->begin(), from->end(), items.begin());
}

}  // namespace engine
