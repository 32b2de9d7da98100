// Allocation counting for tests and benchmarks: linking brakko_alloc_counter replaces the
// global operator new of the whole executable with one that counts every call.
#pragma once

#include <cstdint>

namespace testsupport {

// Every operator new call of this process so far.
int64_t AllocationCount();

// Counts the allocations made between its construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    int64_t Count() const { return AllocationCount() - start_; }

private:
    int64_t start_;
};

}  // namespace testsupport
