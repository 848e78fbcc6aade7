/*
 * Replaces the global operator new and delete so that every heap allocation on a thread is counted
 * while an AllocationCounter is alive. Each new form goes through allocate or allocateAligned,
 * which raise a thread-local count only while armed and then call malloc or posix_memalign; each
 * delete form hands the pointer to free. A counter saves the count and the armed flag when made
 * and puts the flag back when destroyed, so nested counters leave an outer one armed.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Thread-local, so allocations made by other threads never reach a counter on this thread.
thread_local bool armed = false;
thread_local std::int64_t allocations = 0;

void* allocate (std::size_t size)
{
    if (armed)
        ++allocations;

    // malloc(0) may return null, which would look like failure; asking for one byte gives the
    // distinct non-null pointer operator new must return.
    if (size == 0)
        size = 1;

    if (void* p = std::malloc (size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (armed)
        ++allocations;

    auto align = static_cast<std::size_t> (alignment);
    // posix_memalign needs a multiple of sizeof(void*), so a request for 4 becomes 8 on a 64-bit
    // platform.
    if (align < sizeof (void*))
        align = sizeof (void*);

    void* p = nullptr;
    if (posix_memalign (&p, align, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();

    return p;
}
} // namespace

namespace vtest
{
AllocationCounter::AllocationCounter() : startCount (allocations), wasArmed (armed)
{
    armed = true;
}

AllocationCounter::~AllocationCounter()
{
    armed = wasArmed;
}

std::int64_t AllocationCounter::count() const
{
    // The count is taken from this counter's start: a thread already at 10 that allocates three
    // more times reports 3.
    return allocations - startCount;
}
} // namespace vtest

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }

// The nothrow forms reuse the throwing path and turn bad_alloc into null.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}

void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, a); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, a); } catch (...) { return nullptr; }
}

#if ! defined(__cpp_sized_deallocation)
// Without sized deallocation (clang's default) <new> leaves the sized forms undeclared; they
// are replaced all the same, so a program built either way counts them.
void operator delete (void* p, std::size_t) noexcept;
void operator delete[] (void* p, std::size_t) noexcept;
void operator delete (void* p, std::size_t, std::align_val_t) noexcept;
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept;
#endif

// Both malloc and posix_memalign memory is released with free, so every form, aligned or sized,
// ends the same way.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
