#pragma once
// Blocks of memory kept for reuse, by size class, for what the schedulers make and drop all the time:
// routine frames and their bookkeeping. A routine started each time a customer steps on a zone
// would otherwise cost the heap an allocation at every start, in the middle of play.
#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
 public:
  // Sizes above this go straight to the heap.
  static constexpr size_t kLargestPooled = 4096;

  static void* Take(size_t size);
  static void Give(void* block, size_t size) noexcept;
};

// For std::allocate_shared and containers: their blocks come from the pool.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
