#pragma once
// A cap on the memory a test may take, for the tests of what the program does when memory runs
// out: while an AllocationLimit is alive, an allocation by the test's thread that would hold more
// than `bytes` beyond what the thread held when the limit began throws std::bad_alloc, as the
// allocator of a machine short of memory does. Memory given back makes room again.
//
// The test executables replace the global allocation functions to count; outside a limit they
// only pass each request on to malloc and free.

#include <cstddef>

namespace vellora::test {

class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t bytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

  // Whether an allocation has been refused since the limit began.
  bool refused() const;
};

}  // namespace vellora::test
