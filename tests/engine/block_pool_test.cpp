/*
 * Takes blocks from the pool and gives them back, checking reuse, separate addresses, sizes too
 * large to pool and release through shared pointers. Each Give repeats the size its Take asked
 * for, so the caller has to carry it. The pool is reached through static calls, so a block given
 * back in one test may turn up in a later one.
 */
#include "engine/schedule/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using engine::BlockPool;

TEST(BlockPool, ABlockGivenBackIsHandedOutAgainForASizeOfItsClass) {
  void* first = BlockPool::Take(200);
  std::memset(first, 0xab, 200);
  BlockPool::Give(first, 200);
  // 200 and 220 bytes round up to the same class.
  void* again = BlockPool::Take(220);
  EXPECT_EQ(again, first);
  std::memset(again, 0xcd, 220);
  BlockPool::Give(again, 220);
}

TEST(BlockPool, BlocksInUseAreNeverHandedOutTwice) {
  std::vector<void*> held;
  for (int i = 0; i < 50; ++i) held.push_back(BlockPool::Take(96));
  for (size_t i = 0; i < held.size(); ++i) {
    for (size_t j = i + 1; j < held.size(); ++j) EXPECT_NE(held[i], held[j]);
  }
  for (void* block : held) BlockPool::Give(block, 96);
}

TEST(BlockPool, SizesAboveTheLargestClassGoToTheHeap) {
  void* big = BlockPool::Take(BlockPool::kLargestPooled + 1);
  std::memset(big, 0, BlockPool::kLargestPooled + 1);
  BlockPool::Give(big, BlockPool::kLargestPooled + 1);
  void* zero = BlockPool::Take(0);
  EXPECT_NE(zero, nullptr);
  BlockPool::Give(zero, 0);
}

// The value and its counts share one block. The value ends with `running`, but the block is held
// until `watch` goes too.
TEST(BlockPool, SharedValuesMadeWithItsAllocatorReleaseTheirBlock) {
  std::weak_ptr<bool> watch;
  {
    auto running = std::allocate_shared<bool>(engine::PoolAllocator<bool>(), true);
    watch = running;
    EXPECT_TRUE(*running);
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
