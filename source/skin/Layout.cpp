#include "skin/Layout.h"

#include "guard/InputGuard.h"

namespace
{
float number (const juce::var& object, const char* name)
{
    // A missing property comes back as a void var, which converts to 0.
    return static_cast<float> (object.getProperty (juce::Identifier (name), juce::var()));
}

// Element i of an array, or 0 when the value is not an array or is too short: JUCE's
// var::operator[] (int) does not check its index, so it must never be asked for one it
// does not have.
float element (const juce::var& value, int index)
{
    if (auto* array = value.getArray())
        if (juce::isPositiveAndBelow (index, array->size()))
            return static_cast<float> (array->getReference (index));

    return 0.0f;
}

template <typename Fn>
void forEachEntry (const juce::var& section, Fn&& fn)
{
    if (auto* object = section.getDynamicObject())
        for (const auto& property : object->getProperties())
            fn (property.name.toString(), property.value);
}
} // namespace

void Layout::load (const char* utf8, int numBytes, juce::String skinName)
{
    if (utf8 == nullptr || numBytes <= 0 || skinName.isEmpty())
        return;

    // JUCE's JSON reader recurses without limit, overflows on long integers and exponents
    // and reads past a cut-off UTF-8 sequence, so the text is checked first; text that fails
    // the check is treated like text that does not parse.
    if (! InputGuard::isSafeJsonText (utf8, static_cast<size_t> (numBytes)))
        return;

    const auto document = juce::JSON::parse (juce::String::fromUTF8 (utf8, numBytes));
    const auto& skin = document[juce::Identifier (skinName)];

    forEachEntry (skin["knobs"], [this] (const juce::String& name, const juce::var& entry)
    {
        // A knob whose centre is missing, not an array or too short keeps its radius
        // and reads the missing coordinates as 0, like every other missing number.
        const auto& center = entry["center"];
        knobs[name] = Knob { element (center, 0), element (center, 1), number (entry, "r") };
    });

    const auto readRects = [] (const juce::var& section, std::map<juce::String, Rect>& into)
    {
        forEachEntry (section, [&into] (const juce::String& name, const juce::var& entry)
        {
            into[name] = Rect { number (entry, "x"), number (entry, "y"), number (entry, "w"), number (entry, "h") };
        });
    };

    readRects (skin["comps"], comps);
    readRects (skin["images"], images);
}

Layout::Rect Layout::comp (juce::String name) const
{
    const auto found = comps.find (name);
    return found != comps.end() ? found->second : Rect {};
}

Layout::Knob Layout::knob (juce::String name) const
{
    const auto found = knobs.find (name);
    return found != knobs.end() ? found->second : Knob {};
}

const Layout::Rect* Layout::findComp (const juce::String& name) const
{
    const auto found = comps.find (name);
    return found != comps.end() && found->second.w > 0.0f ? &found->second : nullptr;
}

const Layout::Knob* Layout::findKnob (const juce::String& name) const
{
    const auto found = knobs.find (name);
    return found != knobs.end() && found->second.r > 0.0f ? &found->second : nullptr;
}
