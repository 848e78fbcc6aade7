#pragma once

#include <juce_graphics/juce_graphics.h>

// Fonts. Bebas Neue, an industrial condensed capital face, for names and labels, DejaVu
// Sans Condensed Bold for the small print. Both are read from their files so the result
// does not depend on what fontconfig happens to prefer; without them JUCE's default sans
// stands in.
namespace artwork
{
struct Fonts
{
    Fonts();

    juce::Font head (float h, float kerning = 0.06f) const;
    juce::Font body (float h, float kerning = 0.04f) const;

    juce::Typeface::Ptr display, small;
};

// Loaded once, on first use.
const Fonts& fonts();
} // namespace artwork
