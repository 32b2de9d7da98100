#include "tests/support/alloc_counter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define BRAKKO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAKKO_ASAN 1
#endif
#endif

namespace {
// Constant-initialised, so reading it never allocates (malloc runs before any dynamic init).
thread_local int64_t t_allocations = 0;
thread_local int64_t t_news = 0;
}  // namespace

namespace testsupport {
int64_t AllocationCount() {
    return t_allocations;
}
int64_t OperatorNewCount() {
    return t_news;
}
}  // namespace testsupport

#if defined(BRAKKO_ASAN)

// AddressSanitizer owns malloc: its allocation hook counts every allocation instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, std::size_t),
    void (*free_hook)(const volatile void*));

namespace {
void CountAllocation(const volatile void*, std::size_t) {
    ++t_allocations;
}
void IgnoreFree(const volatile void*) {}  // the runtime takes hooks only in pairs
[[gnu::constructor(101)]] void InstallAllocationHook() {
    if (__sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) == 0) {
        std::abort();  // every allocation test would pass counting nothing
    }
}
}  // namespace

void* operator new(std::size_t size) {
    ++t_news;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_news;
    return std::malloc(size == 0 ? 1 : size);
}

#else

// glibc's own entry points: the interposed functions count, then forward to them.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    ++t_allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++t_allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    ++t_allocations;
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    ++t_allocations;
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    ++t_allocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    ++t_allocations;
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
}

// operator new reaches malloc above, which counts it.
void* operator new(std::size_t size) {
    ++t_news;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_news;
    return std::malloc(size == 0 ? 1 : size);
}

#endif

void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
