#pragma once

#include <juce_core/juce_core.h>

#include <map>

// One skin of the editor's layout description (layout.json): where each knob, display,
// tank, button and meter of that skin lies, in design units (pixels of the 1448 x 1086
// background panels). Filled once by load(), then only read.
struct Layout
{
    struct Knob
    {
        float cx = 0.0f, cy = 0.0f, r = 0.0f;
    };

    struct Rect
    {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    };

    // Keyed by name, ordered by juce::String's operator<, so lookups are case-sensitive.
    std::map<juce::String, Knob> knobs;
    std::map<juce::String, Rect> comps;
    std::map<juce::String, Rect> images;

    // Adds the entries of the skin called skinName from the UTF-8 JSON text
    // [utf8, utf8 + numBytes). Text that does not parse, a skin that is not there or a
    // section that is not an object adds nothing; a missing number reads as 0.
    void load (const char* utf8, int numBytes, juce::String skinName);

    // The "comps" entry of that name, or four zeros when there is none.
    Rect comp (juce::String name) const;
    // The "knobs" entry of that name, or a knob of radius 0 at (0, 0) when there is none.
    Knob knob (juce::String name) const;

    // The entries that count as present for drawing and hit-testing: a comp with a positive
    // width (its height is not tested) and a knob with a positive radius; null otherwise.
    const Rect* findComp (const juce::String& name) const;
    const Knob* findKnob (const juce::String& name) const;
};
