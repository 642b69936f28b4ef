/*
 * Replaces the global operator new and delete with versions built on malloc and free, and counts
 * the calls to new while at least one AllocationCounter lives. The total is never reset: each
 * counter remembers where it started, so counters may be nested.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocations{0};
std::atomic<int> counters{0};

void* allocate(size_t size) {
    if (counters.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, which would look like a failure, while operator new must
    // return a pointer.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace test_support {

AllocationCounter::AllocationCounter() : m_start(allocations.load()) { ++counters; }

AllocationCounter::~AllocationCounter() { --counters; }

size_t AllocationCounter::count() const { return allocations.load() - m_start; }

}  // namespace test_support

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // The nothrow form reports failure as null, and an exception leaving a noexcept function would
    // end the program.
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
