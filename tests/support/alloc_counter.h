// Allocation counting for tests and benchmarks: linking brakko_alloc_counter interposes malloc,
// calloc, realloc and the aligned forms for the whole executable (so operator new, Bullet,
// SQLite and SDL are all seen) and counts every call per thread. Under AddressSanitizer, which
// owns malloc, its allocation hook counts the same calls.
#pragma once

#include <cstdint>

namespace testsupport {

// Every heap allocation the calling thread has made so far (a realloc counts as one).
int64_t AllocationCount();
// The operator new calls among them: what C++ code asked for, without what C libraries (a GL
// driver, say) take for themselves.
int64_t OperatorNewCount();

// Counts the calling thread's allocations between its construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    int64_t Count() const { return AllocationCount() - start_; }

private:
    int64_t start_;
};

// Counts the calling thread's operator new calls between its construction and Count().
class OperatorNewScope {
public:
    OperatorNewScope() : start_(OperatorNewCount()) {}
    int64_t Count() const { return OperatorNewCount() - start_; }

private:
    int64_t start_;
};

}  // namespace testsupport
