#include "support/allocation_limit.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace vellora::test {

namespace {

// The count of one thread. The allocation functions are global by their nature: this is the one
// place a test keeps state outside its own objects, and only its own thread's.
struct ThreadCount {
  bool limited = false;
  bool refused = false;
  long long cap = 0;
  long long held = 0;  // bytes taken less bytes given back since the limit began
};

ThreadCount& count() {
  thread_local ThreadCount c;
  return c;
}

void* take(std::size_t size) noexcept {
  ThreadCount& c = count();
  if (c.limited && c.held + static_cast<long long>(size) > c.cap) {
    c.refused = true;
    return nullptr;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr && c.limited) c.held += static_cast<long long>(malloc_usable_size(block));
  return block;
}

void give_back(void* block) noexcept {
  if (block == nullptr) return;
  ThreadCount& c = count();
  if (c.limited) c.held -= static_cast<long long>(malloc_usable_size(block));
  std::free(block);
}

void* take_or_throw(std::size_t size) {
  void* block = take(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes) {
  ThreadCount& c = count();
  c = ThreadCount{.limited = true, .refused = false, .cap = static_cast<long long>(bytes), .held = 0};
}

AllocationLimit::~AllocationLimit() { count() = ThreadCount{}; }

bool AllocationLimit::refused() const { return count().refused; }

}  // namespace vellora::test

// The replaceable allocation functions, counted per thread.
void* operator new(std::size_t size) { return vellora::test::take_or_throw(size); }
void* operator new[](std::size_t size) { return vellora::test::take_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return vellora::test::take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return vellora::test::take(size); }
void operator delete(void* block) noexcept { vellora::test::give_back(block); }
void operator delete[](void* block) noexcept { vellora::test::give_back(block); }
void operator delete(void* block, std::size_t) noexcept { vellora::test::give_back(block); }
void operator delete[](void* block, std::size_t) noexcept { vellora::test::give_back(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { vellora::test::give_back(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { vellora::test::give_back(block); }
