// Counts the allocations made through operator new while a counter lives, so that a test can
// show that a piece of code allocates nothing once warmed up. A test executable that links
// allocation_counter has its operator new and delete replaced by counting ones.
#pragma once

#include <cstddef>

namespace test_support {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made.
    size_t count() const;

private:
    size_t m_start;
};

}  // namespace test_support
