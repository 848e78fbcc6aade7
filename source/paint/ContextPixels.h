#pragma once

#include <juce_graphics/juce_graphics.h>

// Blending a kept picture straight onto the pixels a JUCE software context paints.
//
// JUCE's renderer blends an image onto a window whose own image has an alpha channel (as
// Linux windows do) one pixel at a time through its edge-table fillers, even where the
// picture is opaque and the copy could be a plain copy of memory. A tick of the lab skin
// spends a third of its time there. These loops give the same bytes as JUCE's own blend
// (its pixel classes' arithmetic, pixel for pixel) over the same pixels, at the cost of a
// plain loop over each row.
//
// They reach the context's target image and current state through JUCE 7.0.5's software
// renderer (the pinned version): its state is a protected member of the renderer's base,
// read here through a pointer to member named by a derived class, which the language
// allows. A context of any other kind, or one whose state the loops do not cover, is
// left to JUCE's drawImage.
namespace ContextPixels
{
// Blends `image` onto g within `area` (g's own coordinates), the image's top-left pixel at
// `origin`, exactly as g.drawImageAt (image, origin.x, origin.y) would at full opacity
// under a clip reduced to `area`. Only for JUCE's software renderer with a whole-pixel
// translation (no scale), a clip of whole rectangles and full opacity; for anything else
// it draws nothing and returns false. `opaque`: the caller knows every pixel of an ARGB
// image has full alpha, so its rows are copied as they are.
bool blendImage (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin, juce::Rectangle<int> area, bool opaque = false);

// g.fillRect (area) and g.fillPath (path), with the same bytes; faster where g's current
// fill is a linear gradient that runs straight across or straight down (as the glass's
// sheen and the liquids' are) onto a target with alpha: each row's colours are worked out
// once, and whole runs of pixels blended four at a time. Any other fill or context is
// filled by JUCE.
void fillRect (juce::Graphics& g, juce::Rectangle<float> area);
void fillPath (juce::Graphics& g, const juce::Path& path);
} // namespace ContextPixels
