#pragma once

#include <cstdint>

namespace vtest
{
// Counts heap allocations made by the current thread while an instance is alive.
// The test binary that links this replaces the global operator new and delete, so any
// allocation (std::vector growth, juce::String, juce::HeapBlock ...) is seen.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    std::int64_t count() const;

private:
    std::int64_t startCount;
    bool wasArmed;
};
} // namespace vtest
