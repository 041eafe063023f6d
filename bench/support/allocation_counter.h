#pragma once
// Counts every allocation of the benchmark program (operator new is replaced in the .cpp), so a
// benchmark can show that its steady frames make none.
#include <cstdint>

namespace salon_bench {

int64_t Allocations();

}  // namespace salon_bench
