// Counting heap allocations: the test binary replaces the global operator new once (in
// tests/AllocationCounter.cpp) with one that counts while a measurement is on.
#pragma once

#include <functional>

namespace suzu::test {

// Counts the allocations made while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    long count() const;
};

inline long allocationsDuring(const std::function<void()>& work) {
    AllocationCounter counter;
    work();
    return counter.count();
}

}  // namespace suzu::test
