// The layout description: any bytes reach Layout::load for each skin. Whatever they hold,
// loading is deterministic and idempotent (loading the same text again changes nothing),
// the lookups answer exactly what the maps hold (zeros and no entry for a name that is not
// there, an entry only when its size is positive), and nothing is written to disk.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "FuzzSupport.h"
#include "skin/Layout.h"

namespace
{
template <typename Entry>
bool sameEntries (const std::map<juce::String, Entry>& a, const std::map<juce::String, Entry>& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || std::memcmp (&i->second, &j->second, sizeof (Entry)) != 0)
            return false;
    return true;
}

bool sameLayout (const Layout& a, const Layout& b)
{
    return sameEntries (a.knobs, b.knobs) && sameEntries (a.comps, b.comps) && sameEntries (a.images, b.images);
}

void checkLookups (const Layout& layout, const char* skin)
{
    for (const auto& [name, rect] : layout.comps)
    {
        const auto found = layout.comp (name);
        FUZZ_CHECK (std::memcmp (&found, &rect, sizeof (rect)) == 0, skin << ": comp(\"" << name << "\") differs from its entry");
        const auto* kept = layout.findComp (name);
        FUZZ_CHECK ((kept != nullptr) == (rect.w > 0.0f), skin << ": findComp(\"" << name << "\") with w " << rect.w);
    }
    for (const auto& [name, knob] : layout.knobs)
    {
        const auto* kept = layout.findKnob (name);
        FUZZ_CHECK ((kept != nullptr) == (knob.r > 0.0f), skin << ": findKnob(\"" << name << "\") with r " << knob.r);
    }

    // A name no loader ever makes: every lookup reads it as absent.
    const juce::String missing ("\x01missing");
    if (layout.comps.count (missing) == 0)
    {
        const auto zero = layout.comp (missing);
        FUZZ_CHECK (zero.x == 0.0f && zero.y == 0.0f && zero.w == 0.0f && zero.h == 0.0f, skin << ": a missing comp is not zero");
        FUZZ_CHECK (layout.findComp (missing) == nullptr, skin << ": a missing comp was found");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    vfuzz::setUpSandbox (*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return -1;

    vfuzz::WriteGuardScope guard;
    const auto* text = reinterpret_cast<const char*> (data);

    for (const char* skin : { "OrlixLab", "OrlixStudio" })
    {
        Layout first, second;
        first.load (text, (int) size, skin);
        second.load (text, (int) size, skin);
        FUZZ_CHECK (sameLayout (first, second), skin << ": two loads of the same text differ");

        second.load (text, (int) size, skin);
        FUZZ_CHECK (sameLayout (first, second), skin << ": loading the same text again changed the layout");

        checkLookups (first, skin);
    }

    Layout unnamed;
    unnamed.load (text, (int) size, {});
    FUZZ_CHECK (unnamed.knobs.empty() && unnamed.comps.empty() && unnamed.images.empty(), "a skin without a name was loaded");
    return 0;
}
