#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include "skin/DesignScale.h"
#include "skin/Layout.h"

// Where the preset bar, its arrow, the options button and the six main readouts go when the
// active skin does not place them, in design units. Every other element without a layout
// entry is simply left out.
namespace FallbackRects
{
struct Entry
{
    const char* key;
    Layout::Rect rect;
};

inline constexpr Entry table[] {
    { "preset", { 561.0f, 498.0f, 326.0f, 34.0f } },
    { "preset_arrow", { 765.0f, 518.0f, 26.0f, 22.0f } },
    { "options", { 26.0f, 20.0f, 132.0f, 34.0f } },
    { "lcd_plenk", { 699.0f, 459.0f, 58.0f, 22.0f } },
    { "lcd_detune", { 115.0f, 817.0f, 58.0f, 22.0f } },
    { "lcd_span", { 423.0f, 788.0f, 58.0f, 22.0f } },
    { "lcd_valve", { 515.0f, 345.0f, 58.0f, 22.0f } },
    { "lcd_width", { 343.0f, 1001.0f, 58.0f, 22.0f } },
    { "lcd_mix", { 997.0f, 1001.0f, 58.0f, 22.0f } },
};

inline std::optional<Layout::Rect> find (const juce::String& key)
{
    for (const auto& entry : table)
        if (key == entry.key)
            return entry.rect;

    return std::nullopt;
}

// The comp's window rectangle when the layout has it with a positive width, else the fixed
// fallback's, else nothing (an empty rectangle).
inline std::optional<juce::Rectangle<float>> compOrFallback (const Layout& layout, const juce::String& key, DesignScale scale)
{
    if (const auto* comp = layout.findComp (key))
        return scale.rect (*comp);

    if (const auto fallback = find (key))
        return scale.rect (*fallback);

    return std::nullopt;
}
} // namespace FallbackRects
