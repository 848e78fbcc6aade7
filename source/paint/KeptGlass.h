#pragma once

#include "paint/KeptPicture.h"

// The glass over one area (GlassFX::drawGlass) with its shading kept between frames. The
// shading depends only on the area and the strength; only the sheen moves with the time.
// The glass lies over moving liquids, so its layers are still blended one by one in their
// usual order (shading, sheen, strips), and a kept picture blended onto the frame adds
// exactly what its fill adds.
//
// JUCE's rasteriser does not always give the same edge coverage to a curve drawn at
// another pixel offset (a segment at 45 degrees may be sampled once or twice per row), so
// only what comes out the same at any offset is copied: the shading away from the
// outline's four rounded corners. The corners, the sheen (across its band only, as it is
// fully transparent beyond) and the three small strips, all rounded, are painted on every
// frame where the window's pixels lie, within one clip to the outline.
class KeptGlass
{
public:
    // windowSize: the window the context paints, for the kept picture (KeptPicture).
    void draw (juce::Graphics& g, juce::Point<int> windowSize, juce::Rectangle<float> area, float time, float strength);

    // Off: drawn afresh with GlassFX::drawGlass and nothing kept.
    void setEnabled (bool shouldKeep) { shading.setEnabled (shouldKeep); }

    bool holdsCopy() const noexcept { return shading.holdsCopy(); }

private:
    KeptPicture shading;
};
