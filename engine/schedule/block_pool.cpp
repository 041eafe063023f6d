#include "engine/schedule/block_pool.h"

#include <array>
#include <mutex>
#include <vector>

namespace engine {
namespace {

constexpr size_t kGrain = 32;
constexpr size_t kClasses = BlockPool::kLargestPooled / kGrain;

size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

struct FreeLists {
  std::mutex mutex;
  std::array<std::vector<void*>, kClasses> lists;
};

// Made once and never destroyed: routines of worlds that end during the program's exit still give
// their frames back, whatever the order in which static objects go. What it holds stays reachable.
FreeLists& Lists() {
  static FreeLists* lists = new FreeLists;
  return *lists;
}

}  // namespace

void* BlockPool::Take(size_t size) {
  if (size == 0 || size > kLargestPooled) return ::operator new(size);
  FreeLists& pool = Lists();
  std::vector<void*>& list = pool.lists[ClassOf(size)];
  {
    std::lock_guard lock(pool.mutex);
    if (!list.empty()) {
      void* block = list.back();
      list.pop_back();
      return block;
    }
  }
  return ::operator new((ClassOf(size) + 1) * kGrain);
}

void BlockPool::Give(void* block, size_t size) noexcept {
  if (!block) return;
  if (size == 0 || size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  FreeLists& pool = Lists();
  std::lock_guard lock(pool.mutex);
  try {
    pool.lists[ClassOf(size)].push_back(block);
  } catch (...) {
    ::operator delete(block);
  }
}

}  // namespace engine
