/*
 * Replaces the global operator new and delete so that each request made through them raises a
 * counter of the calling thread and is then served by malloc or aligned_alloc. The throwing forms
 * go straight to Allocate or AllocateAligned, and the nothrow forms reach the same two helpers.
 * Freeing leaves the counter alone, so it only grows, and a caller measures a stretch of work by
 * reading ThreadAllocations before and after it on the same thread.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace quorvel::testing {
namespace {

// Constant-initialised, so touching it needs no guard even while a thread
// starts or ends.
thread_local std::uint64_t allocations = 0;

void Note() noexcept { ++allocations; }

// malloc may answer a zero size with null, which would look like exhaustion here, so zero becomes
// one byte. The request is counted before it is served, so one that throws counts too.
void* Allocate(std::size_t size) {
  Note();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Note();
  // Size 20 at alignment 16 becomes (20 + 15) / 16 * 16 = 32. Size 0 rounds to 0, and one whole
  // alignment unit is then requested instead.
  std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  std::size_t rounded = (size + align - 1) / align * align;
  if (void* block = std::aligned_alloc(align, rounded ? rounded : align)) return block;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t ThreadAllocations() noexcept { return allocations; }

}  // namespace quorvel::testing

// A sanitizer brings its own operator new, so there is nothing to count then.
#ifndef QUORVEL_SANITIZED

using quorvel::testing::Allocate;
using quorvel::testing::AllocateAligned;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// An exception leaving a noexcept function ends the process, so bad_alloc is turned into null
// here.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::nothrow_t const& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, std::nothrow_t const& tag) noexcept {
  return operator new(size, alignment, tag);
}

// free takes blocks from both malloc and aligned_alloc, so size and alignment can be ignored in
// all these forms.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::nothrow_t const&) noexcept { std::free(block); }
void operator delete[](void* block, std::nothrow_t const&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, std::nothrow_t const&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, std::nothrow_t const&) noexcept { std::free(block); }

#endif  // QUORVEL_SANITIZED
